#pragma once

#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

// The binary archive of documents: little-endian numbers, counted strings in the 8-bit Western
// code page, and objects written once in full (class tag with schema and name, then contents)
// and afterwards as a reference to that first occurrence. A storing archive collects bytes in
// memory; a loading archive reads from bytes in memory and trusts nothing in them: every read
// past the end, every count or length that the rest cannot hold and every object of an
// unexpected class raises KsArchiveException.
class KsArchive {
public:
    enum Mode { storing, loading };

    // A storing archive.
    KsArchive();
    // A loading archive over the bytes of a file.
    KsArchive(std::string bytes, std::string fileName);
    // Deletes every object it read that nobody adopted, and the temporaries it keeps. Those
    // objects are severed (KsObject::Sever) before the first is deleted: read from any bytes,
    // they may refer to one another in any order.
    ~KsArchive();
    KsArchive(const KsArchive&) = delete;
    KsArchive& operator=(const KsArchive&) = delete;

    bool IsStoring() const { return m_mode == storing; }
    bool IsLoading() const { return m_mode == loading; }
    const std::string& GetBytes() const { return m_bytes; }
    const std::string& GetFileName() const { return m_fileName; }
    std::size_t GetPosition() const { return m_pos; }
    std::size_t Remaining() const { return m_bytes.size() - m_pos; }

    // The document the archive reads or writes (a framework document).
    KsObject* m_pDocument = nullptr;
    // The class that the elements of the object list being read must have (null: any).
    const KsRuntimeClass* m_pListElementClass = nullptr;

    void WriteByte(std::uint8_t v);
    void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
    void WriteUInt16(std::uint16_t v);
    void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
    void WriteUInt32(std::uint32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    // UTF-8 in, the code page out, with the counted-string length prefix.
    void WriteString(const std::string& utf8);
    void WriteTime(KsTime t);

    std::uint8_t ReadByte();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::uint32_t ReadUInt32();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    KsTime ReadTime();

    // Element count of a list: 16 bits, or 0xFFFF and 32 bits. Reading checks that the rest of
    // the file can hold that many elements of at least minElementSize bytes.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount(std::size_t minElementSize = 2);

    // Writes a null reference, a reference to an object written before, or the object in full
    // (its class tag, then its Serialize).
    void WriteObject(const KsObject* object);
    // Reads what WriteObject wrote; the object must be of the expected class or derived from it.
    // A new object is created by its class, entered before its Serialize (so that it can be
    // referred to from inside), and kept in GetLoadedObjects. Objects nested more than 1000 deep
    // fail with the cause generic.
    KsObject* ReadObject(const KsRuntimeClass* expected);
    // The same, and the class must also be one that `admits` accepts, asked before a new object
    // is created (or of an object read before): a container admits only what it can hold.
    KsObject* ReadObject(const KsRuntimeClass* expected,
                         const std::function<bool(const KsRuntimeClass*)>& admits);
    // The schema that came with the class tag of the object being read; asking takes it, so
    // that parts read without a class tag of their own answer -1.
    int GetObjectSchema()
    {
        int schema = m_nObjectSchema;
        m_nObjectSchema = -1;
        return schema;
    }
    // Every object this archive created, in creation order.
    const std::vector<KsObject*>& GetLoadedObjects() const { return m_loaded; }
    // An owner takes a loaded object; false when it is not one of ours or already taken.
    bool Adopt(KsObject* object);
    bool IsAdopted(const KsObject* object) const;
    // The archive owns the object again (a failed load); false when it was not adopted.
    bool Unadopt(const KsObject* object) { return m_adopted.erase(object) != 0; }
    // Keeps a temporary written through WriteObject alive as long as the archive, so that its
    // address stays its own.
    void Keep(std::unique_ptr<KsObject> object) { m_kept.push_back(std::move(object)); }

    [[noreturn]] void Fail(int cause) const;

private:
    void Need(std::size_t n) const;
    void WriteClass(const KsRuntimeClass* cls);

    Mode m_mode;
    std::string m_bytes;
    std::string m_fileName;
    std::size_t m_pos = 0;
    int m_nObjectSchema = -1;
    int m_nNesting = 0;  // objects being read inside one another

    // Storing: object or class -> map index (from 1; 0 is null).
    std::map<const void*, std::uint32_t> m_storeMap;
    // Loading: map index -> object or class with its schema.
    struct LoadEntry {
        KsObject* object = nullptr;
        const KsRuntimeClass* cls = nullptr;
        int schema = 0;
    };
    std::vector<LoadEntry> m_loadMap;
    std::uint32_t m_nMapCount = 1;
    std::vector<KsObject*> m_loaded;
    std::unordered_set<const KsObject*> m_loadedSet;
    std::unordered_set<const KsObject*> m_adopted;
    std::vector<std::unique_ptr<KsObject>> m_kept;
};
