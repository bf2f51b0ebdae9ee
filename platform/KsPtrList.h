#pragma once

#include <cstddef>

// A doubly linked list of pointers whose positions stay valid until their own node is removed.
// A null position means "none". The list owns its nodes, not the pointed-to objects.
struct KsListNode {
    KsListNode* prev = nullptr;
    KsListNode* next = nullptr;
    void* data = nullptr;
};
using KsPosition = KsListNode*;

template <class T>
class KsPtrList {
public:
    KsPtrList() = default;
    KsPtrList(const KsPtrList&) = delete;
    KsPtrList& operator=(const KsPtrList&) = delete;
    ~KsPtrList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    KsPosition GetHeadPosition() const { return m_head; }
    KsPosition GetTailPosition() const { return m_tail; }
    T* GetHead() const { return m_head ? static_cast<T*>(m_head->data) : nullptr; }
    T* GetTail() const { return m_tail ? static_cast<T*>(m_tail->data) : nullptr; }

    static T* GetAt(KsPosition pos) { return static_cast<T*>(pos->data); }
    static void SetAt(KsPosition pos, T* value) { pos->data = value; }
    // The element at pos; pos moves to the next (or previous) node.
    static T* GetNext(KsPosition& pos)
    {
        T* value = static_cast<T*>(pos->data);
        pos = pos->next;
        return value;
    }
    static T* GetPrev(KsPosition& pos)
    {
        T* value = static_cast<T*>(pos->data);
        pos = pos->prev;
        return value;
    }

    KsPosition AddHead(T* value) { return InsertBefore(m_head, value); }
    KsPosition AddTail(T* value) { return InsertAfter(m_tail, value); }

    // Before pos; a null pos inserts at the head.
    KsPosition InsertBefore(KsPosition pos, T* value)
    {
        auto* node = new KsListNode{nullptr, nullptr, value};
        if (!pos)
            pos = m_head;
        if (!pos) {
            m_head = m_tail = node;
        } else {
            node->next = pos;
            node->prev = pos->prev;
            if (pos->prev)
                pos->prev->next = node;
            else
                m_head = node;
            pos->prev = node;
        }
        ++m_count;
        return node;
    }

    // After pos; a null pos inserts at the tail.
    KsPosition InsertAfter(KsPosition pos, T* value)
    {
        if (!pos)
            pos = m_tail;
        if (!pos)
            return InsertBefore(nullptr, value);
        auto* node = new KsListNode{pos, pos->next, value};
        if (pos->next)
            pos->next->prev = node;
        else
            m_tail = node;
        pos->next = node;
        ++m_count;
        return node;
    }

    void RemoveAt(KsPosition pos)
    {
        if (pos->prev)
            pos->prev->next = pos->next;
        else
            m_head = pos->next;
        if (pos->next)
            pos->next->prev = pos->prev;
        else
            m_tail = pos->prev;
        delete pos;
        --m_count;
    }

    T* RemoveHead()
    {
        T* value = GetHead();
        RemoveAt(m_head);
        return value;
    }
    T* RemoveTail()
    {
        T* value = GetTail();
        RemoveAt(m_tail);
        return value;
    }

    void RemoveAll()
    {
        while (m_head)
            RemoveAt(m_head);
    }

    // Position of the index-th element, null when the index is out of range.
    KsPosition FindIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        KsPosition pos = m_head;
        while (index-- > 0)
            pos = pos->next;
        return pos;
    }

    KsPosition Find(const T* value, KsPosition startAfter = nullptr) const
    {
        for (KsPosition pos = startAfter ? startAfter->next : m_head; pos; pos = pos->next)
            if (pos->data == value)
                return pos;
        return nullptr;
    }

private:
    KsListNode* m_head = nullptr;
    KsListNode* m_tail = nullptr;
    int m_count = 0;
};
