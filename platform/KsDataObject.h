#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// What a copy puts on the clipboard: one block of bytes per registered format (KsClipboard).
class KsDataObject {
public:
    void SetData(int format, std::string bytes) { m_data[format] = std::move(bytes); }
    bool HasFormat(int format) const { return m_data.count(format) != 0; }
    // The block of the format, or null when the object does not offer it.
    const std::string* GetData(int format) const
    {
        auto it = m_data.find(format);
        return it == m_data.end() ? nullptr : &it->second;
    }
    std::vector<int> GetFormats() const;

private:
    std::map<int, std::string> m_data;
};

// Where the clipboard's data lives. Without one the program keeps it for itself; the Qt layer puts
// it on the desktop's clipboard, where other programs see it.
class KsClipboardBackend {
public:
    virtual ~KsClipboardBackend() = default;
    virtual void SetData(std::unique_ptr<KsDataObject> data) = 0;
    // The data object on the clipboard, or null; it stays valid until the next call.
    virtual KsDataObject* GetData() = 0;
    virtual void Clear() = 0;
};

// The clipboard of the copy and paste commands: holds the data object of the last copy.
namespace KsClipboardStore {
void SetData(std::unique_ptr<KsDataObject> data);
// The data object on the clipboard, or null; the clipboard keeps it.
KsDataObject* GetData();
void Clear();
// The clipboard's data goes to the backend from now on (null: kept in the program again). The
// caller keeps the backend.
void SetBackend(KsClipboardBackend* backend);
}
