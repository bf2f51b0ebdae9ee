#include "KsArchive.h"

#include "KsCodePage.h"
#include "KsExceptions.h"

#include <cstring>

namespace {
constexpr std::uint16_t nullTag = 0x0000;
constexpr std::uint16_t newClassTag = 0xFFFF;
constexpr std::uint16_t classTag = 0x8000;
constexpr std::uint16_t bigObjectTag = 0x7FFF;
constexpr std::uint32_t bigClassTag = 0x80000000u;
constexpr std::uint32_t maxMapCount = 0x3FFFFFFEu;
constexpr std::size_t maxClassName = 64;
// Objects written in full inside one another; a file may not nest deeper, so that a hostile
// chain ends in an exception before it ends the stack (a simple node overflows 8 MB at about
// 20000 levels under the sanitizers).
constexpr int maxNesting = 1000;
}

KsArchive::KsArchive() : m_mode(storing) {}

KsArchive::KsArchive(std::string bytes, std::string fileName)
    : m_mode(loading), m_bytes(std::move(bytes)), m_fileName(std::move(fileName))
{
    m_loadMap.emplace_back();  // index 0: null
}

KsArchive::~KsArchive()
{
    std::vector<KsObject*> dropped;
    for (KsObject* object : m_loaded)
        if (!m_adopted.count(object))
            dropped.push_back(object);
    for (KsObject* object : dropped)
        object->Sever();
    for (KsObject* object : dropped)
        delete object;
}

bool KsArchive::Adopt(KsObject* object)
{
    if (!object || m_adopted.count(object) || !m_loadedSet.count(object))
        return false;
    m_adopted.insert(object);
    return true;
}

bool KsArchive::IsAdopted(const KsObject* object) const
{
    return m_adopted.count(object) != 0;
}

void KsArchive::Fail(int cause) const
{
    throw KsArchiveException(static_cast<KsArchiveException::Cause>(cause), m_fileName);
}

void KsArchive::Need(std::size_t n) const
{
    if (!IsLoading())
        Fail(KsArchiveException::writeOnly);
    if (n > Remaining())
        Fail(KsArchiveException::endOfFile);
}

// Primitives -------------------------------------------------------------------------------------

void KsArchive::WriteByte(std::uint8_t v)
{
    if (!IsStoring())
        Fail(KsArchiveException::readOnly);
    m_bytes += static_cast<char>(v);
}

void KsArchive::WriteUInt16(std::uint16_t v)
{
    WriteByte(static_cast<std::uint8_t>(v & 0xFF));
    WriteByte(static_cast<std::uint8_t>(v >> 8));
}

void KsArchive::WriteUInt32(std::uint32_t v)
{
    WriteUInt16(static_cast<std::uint16_t>(v & 0xFFFF));
    WriteUInt16(static_cast<std::uint16_t>(v >> 16));
}

void KsArchive::WriteFloat(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteUInt32(bits);
}

void KsArchive::WriteDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    WriteUInt32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    WriteUInt32(static_cast<std::uint32_t>(bits >> 32));
}

// Length below 255: one byte; below 65534: 0xFF and 16 bits; else 0xFF, 0xFFFF and 32 bits.
void KsArchive::WriteString(const std::string& utf8)
{
    std::string text = KsCodePage::FromUtf8(utf8);
    std::size_t n = text.size();
    if (n < 255) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(n));
    }
    m_bytes += text;
}

void KsArchive::WriteTime(KsTime t)
{
    WriteUInt32(static_cast<std::uint32_t>(t.seconds));
}

std::uint8_t KsArchive::ReadByte()
{
    Need(1);
    return static_cast<std::uint8_t>(m_bytes[m_pos++]);
}

std::uint16_t KsArchive::ReadUInt16()
{
    Need(2);
    auto lo = static_cast<std::uint8_t>(m_bytes[m_pos]);
    auto hi = static_cast<std::uint8_t>(m_bytes[m_pos + 1]);
    m_pos += 2;
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t KsArchive::ReadUInt32()
{
    Need(4);
    std::uint32_t lo = ReadUInt16();
    std::uint32_t hi = ReadUInt16();
    return lo | (hi << 16);
}

float KsArchive::ReadFloat()
{
    std::uint32_t bits = ReadUInt32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double KsArchive::ReadDouble()
{
    Need(8);
    std::uint64_t lo = ReadUInt32();
    std::uint64_t hi = ReadUInt32();
    std::uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

std::string KsArchive::ReadString()
{
    std::uint32_t n = ReadByte();
    bool wide = false;
    if (n == 0xFF) {
        n = ReadUInt16();
        if (n == 0xFFFE) {
            // 16-bit characters follow, their length in the same form again.
            wide = true;
            n = ReadByte();
            if (n == 0xFF) {
                n = ReadUInt16();
                if (n == 0xFFFF)
                    n = ReadUInt32();
            }
        } else if (n == 0xFFFF) {
            n = ReadUInt32();
        }
    }
    if (wide) {
        if (n > Remaining() / 2)
            Fail(KsArchiveException::endOfFile);
        std::u16string text;
        text.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            text += static_cast<char16_t>(ReadUInt16());
        return KsCodePage::Utf16ToUtf8(text);
    }
    Need(n);
    std::string text = m_bytes.substr(m_pos, n);
    m_pos += n;
    return KsCodePage::ToUtf8(text);
}

KsTime KsArchive::ReadTime()
{
    return KsTime{static_cast<std::int64_t>(ReadUInt32())};
}

void KsArchive::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<std::uint16_t>(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(count);
    }
}

std::uint32_t KsArchive::ReadCount(std::size_t minElementSize)
{
    std::uint32_t count = ReadUInt16();
    if (count == 0xFFFF)
        count = ReadUInt32();
    if (minElementSize > 0 && count > Remaining() / minElementSize)
        Fail(KsArchiveException::endOfFile);
    return count;
}

// Objects ----------------------------------------------------------------------------------------

void KsArchive::WriteClass(const KsRuntimeClass* cls)
{
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        if (it->second < bigObjectTag) {
            WriteUInt16(static_cast<std::uint16_t>(classTag | it->second));
        } else {
            WriteUInt16(bigObjectTag);
            WriteUInt32(bigClassTag | it->second);
        }
        return;
    }
    WriteUInt16(newClassTag);
    WriteUInt16(static_cast<std::uint16_t>(cls->schema));
    std::size_t n = std::strlen(cls->className);
    WriteUInt16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        WriteByte(static_cast<std::uint8_t>(cls->className[i]));
    m_storeMap[cls] = m_nMapCount++;
}

void KsArchive::WriteObject(const KsObject* object)
{
    if (!object) {
        WriteUInt16(nullTag);
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        if (it->second < bigObjectTag) {
            WriteUInt16(static_cast<std::uint16_t>(it->second));
        } else {
            WriteUInt16(bigObjectTag);
            WriteUInt32(it->second);
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap[object] = m_nMapCount++;
    const_cast<KsObject*>(object)->Serialize(*this);
}

KsObject* KsArchive::ReadObject(const KsRuntimeClass* expected)
{
    return ReadObject(expected, nullptr);
}

KsObject* KsArchive::ReadObject(const KsRuntimeClass* expected,
                                const std::function<bool(const KsRuntimeClass*)>& admits)
{
    std::uint16_t tag = ReadUInt16();
    std::uint32_t obTag = tag == bigObjectTag ? ReadUInt32()
                                              : ((std::uint32_t(tag) & classTag) << 16) | (tag & ~classTag);
    if (!(obTag & bigClassTag)) {
        // A reference to an object read before, or null.
        if (obTag == 0)
            return nullptr;
        if (obTag >= m_loadMap.size() || !m_loadMap[obTag].object)
            Fail(KsArchiveException::badIndex);
        KsObject* object = m_loadMap[obTag].object;
        if (expected && !object->IsKindOf(expected))
            Fail(KsArchiveException::badClass);
        if (admits && !admits(object->GetRuntimeClass()))
            Fail(KsArchiveException::badClass);
        return object;
    }

    const KsRuntimeClass* cls = nullptr;
    int schema = 0;
    if (tag == newClassTag) {
        schema = ReadUInt16();
        std::uint16_t length = ReadUInt16();
        if (length == 0 || length > maxClassName)
            Fail(KsArchiveException::badClass);
        Need(length);
        std::string name = m_bytes.substr(m_pos, length);
        m_pos += length;
        cls = KsRuntimeClass::FromName(name);
        if (!cls || !cls->createObject)
            Fail(KsArchiveException::badClass);
        if (!cls->versionable && schema != cls->schema)
            Fail(KsArchiveException::badSchema);
        if (m_loadMap.size() >= maxMapCount)
            Fail(KsArchiveException::badIndex);
        m_loadMap.push_back({nullptr, cls, schema});
        ++m_nMapCount;
    } else {
        std::uint32_t index = obTag & ~bigClassTag;
        if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].cls)
            Fail(KsArchiveException::badIndex);
        cls = m_loadMap[index].cls;
        schema = m_loadMap[index].schema;
    }
    if (expected && !cls->IsDerivedFrom(expected))
        Fail(KsArchiveException::badClass);
    if (admits && !admits(cls))
        Fail(KsArchiveException::badClass);

    if (m_nNesting >= maxNesting)
        Fail(KsArchiveException::generic);

    KsObject* object = cls->CreateObject();
    m_loaded.push_back(object);
    m_loadedSet.insert(object);
    m_loadMap.push_back({object, nullptr, 0});
    ++m_nMapCount;
    // Restores the outer object's schema and depth however its Serialize ends.
    struct Nesting {
        KsArchive& ar;
        int outerSchema;
        ~Nesting()
        {
            ar.m_nObjectSchema = outerSchema;
            --ar.m_nNesting;
        }
    } nesting{*this, m_nObjectSchema};
    ++m_nNesting;
    m_nObjectSchema = schema;
    object->Serialize(*this);
    return object;
}
