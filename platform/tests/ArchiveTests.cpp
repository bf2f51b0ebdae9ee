// The binary archive, the code page and whole-file replacement. Every expected byte below is
// worked out by hand from the file format's rules, never taken from a run of the code.

#include "KsArchive.h"
#include "KsCodePage.h"
#include "KsExceptions.h"
#include "KsFiles.h"
#include "KsObList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC does not ship its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

// A node with a number, a text and a link to another node: enough for shared objects, cycles
// and self references.
class ArchNode : public KsObject {
    KS_DECLARE_SERIAL(ArchNode)
public:
    std::int32_t value = 0;
    std::string name;
    ArchNode* next = nullptr;
    int schemaRead = -1;

    void Serialize(KsArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteInt32(value);
            ar.WriteString(name);
            ar.WriteObject(next);
            return;
        }
        schemaRead = ar.GetObjectSchema();
        value = ar.ReadInt32();
        name = ar.ReadString();
        next = static_cast<ArchNode*>(ar.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    }
};

class ArchSubNode : public ArchNode {
    KS_DECLARE_SERIAL(ArchSubNode)
};

// Unrelated to the nodes, and with no contents.
class ArchEmpty : public KsObject {
    KS_DECLARE_SERIAL(ArchEmpty)
};

// A node that logs when it is severed, and whether it still had its link when it was deleted.
class ArchSeveredNode : public ArchNode {
    KS_DECLARE_SERIAL(ArchSeveredNode)
public:
    ~ArchSeveredNode() override { log.push_back("delete " + name + (next ? " linked" : "")); }
    void Sever() override
    {
        log.push_back("sever " + name);
        next = nullptr;
    }
    static inline std::vector<std::string> log;
};

KS_IMPLEMENT_SERIAL(ArchNode, KsObject, 3)
KS_IMPLEMENT_SERIAL(ArchSubNode, ArchNode, 2)
KS_IMPLEMENT_SERIAL(ArchSeveredNode, ArchNode, 1)
KS_IMPLEMENT_SERIAL(ArchEmpty, KsObject, 1)

const KsRuntimeClass* const anyClass = nullptr;

std::string bytes(std::initializer_list<int> list)
{
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

std::string le16(std::uint32_t v) { return bytes({int(v & 0xFF), int((v >> 8) & 0xFF)}); }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

std::string newClassTag(int schema, const std::string& name)
{
    return le16(0xFFFF) + le16(static_cast<std::uint32_t>(schema)) +
           le16(static_cast<std::uint32_t>(name.size())) + name;
}

// Contents of a node with value 0, an empty name and no link.
const std::string emptyNodeBody = le32(0) + bytes({0}) + le16(0);

// The largest single allocation that run makes, or 0 where allocations cannot be watched. A
// length read from a file must be checked before anything is allocated for it, and an 8 GiB
// reserve succeeds lazily, so only watching the allocator shows the fault.
[[maybe_unused]] std::size_t largestAllocation = 0;

std::size_t largestAllocationOf(const std::function<void()>& run)
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool watching = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t size) { largestAllocation = std::max(largestAllocation, size); },
        [](const volatile void*) {}) != 0;
    largestAllocation = 0;
    run();
    return watching ? largestAllocation : 0;
#else
    run();
    return 0;
#endif
}

// The cause of the KsArchiveException that read throws, none when it throws nothing.
KsArchiveException::Cause causeOf(KsArchive& ar, const std::function<void(KsArchive&)>& read)
{
    try {
        read(ar);
    } catch (const KsArchiveException& e) {
        EXPECT_EQ(e.GetFileName(), ar.GetFileName());
        return e.GetCause();
    }
    return KsArchiveException::none;
}

TEST(ArchivePrimitives, AreLittleEndianAndReadBack)
{
    struct Row {
        const char* name;
        std::function<void(KsArchive&)> write;
        std::string bytes;
        std::function<void(KsArchive&)> readAndCheck;
    };
    const Row rows[] = {
        {"byte", [](KsArchive& a) { a.WriteByte(0xA5); }, bytes({0xA5}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadByte(), 0xA5); }},
        {"int16 negative", [](KsArchive& a) { a.WriteInt16(-2); }, bytes({0xFE, 0xFF}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadInt16(), -2); }},
        {"uint16", [](KsArchive& a) { a.WriteUInt16(0x1234); }, bytes({0x34, 0x12}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadUInt16(), 0x1234); }},
        {"int32 negative", [](KsArchive& a) { a.WriteInt32(-2); }, bytes({0xFE, 0xFF, 0xFF, 0xFF}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadInt32(), -2); }},
        {"uint32", [](KsArchive& a) { a.WriteUInt32(0x12345678); }, bytes({0x78, 0x56, 0x34, 0x12}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadUInt32(), 0x12345678u); }},
        // 1.5 = 0x3FC00000
        {"float", [](KsArchive& a) { a.WriteFloat(1.5f); }, bytes({0x00, 0x00, 0xC0, 0x3F}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadFloat(), 1.5f); }},
        // -2.5 = -1.25·2^1: sign 1, exponent 1023 + 1 = 0x400, fraction 0.25 -> 0xC004000000000000
        {"double", [](KsArchive& a) { a.WriteDouble(-2.5); },
         bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadDouble(), -2.5); }},
        {"time above the signed range", [](KsArchive& a) { a.WriteTime(KsTime{0xF0000001}); },
         bytes({0x01, 0x00, 0x00, 0xF0}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadTime().seconds, 0xF0000001); }},
        {"count 0xFFFE, short form", [](KsArchive& a) { a.WriteCount(0xFFFE); }, bytes({0xFE, 0xFF}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadCount(0), 0xFFFEu); }},
        {"count 0xFFFF, long form", [](KsArchive& a) { a.WriteCount(0xFFFF); },
         bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
         [](KsArchive& a) { EXPECT_EQ(a.ReadCount(0), 0xFFFFu); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsArchive out;
        row.write(out);
        EXPECT_EQ(out.GetBytes(), row.bytes);
        KsArchive in(row.bytes, "primitive.ksn");
        row.readAndCheck(in);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveStrings, LengthPrefixChangesFormAtTheBoundaries)
{
    // Each character is 'ø': two bytes in memory, one (0xF8) in the file, so the prefix must
    // count file characters.
    struct Row {
        const char* name;
        std::size_t length;
        std::string prefix;
    };
    const Row rows[] = {
        {"empty", 0, bytes({0x00})},
        {"254, one byte", 254, bytes({0xFE})},
        {"255, 16-bit form", 255, bytes({0xFF, 0xFF, 0x00})},
        {"65533, last 16-bit length", 65533, bytes({0xFF, 0xFD, 0xFF})},
        {"65534, 32-bit form", 65534, bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {"70000, 32-bit form", 70000, bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text;
        for (std::size_t i = 0; i < row.length; ++i)
            text += "ø";
        KsArchive out;
        out.WriteString(text);
        const std::string& written = out.GetBytes();
        ASSERT_EQ(written.size(), row.prefix.size() + row.length);
        EXPECT_EQ(written.substr(0, row.prefix.size()), row.prefix);
        EXPECT_EQ(written.substr(row.prefix.size()), std::string(row.length, '\xF8'));
        KsArchive in(written, "string.ksn");
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveStrings, ReadsSixteenBitCharacters)
{
    std::string threeHundred = bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});  // 300
    std::string threeHundredUtf8;
    for (int i = 0; i < 300; ++i) {
        threeHundred += bytes({0xF8, 0x00});
        threeHundredUtf8 += "ø";
    }
    struct Row {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    const Row rows[] = {
        {"empty", bytes({0xFF, 0xFE, 0xFF, 0x00}), ""},
        {"Latin and euro", bytes({0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0xE6, 0x00, 0xAC, 0x20}), "Aæ€"},
        {"length in the 16-bit form", threeHundred, threeHundredUtf8},
        {"surrogate pair", bytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}), "\U0001F600"},
        {"unpaired surrogate", bytes({0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xD8}), "\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsArchive in(row.bytes, "wide.ksn");
        EXPECT_EQ(in.ReadString(), row.utf8);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveStrings, AreWrittenInTheWesternCodePage)
{
    KsArchive out;
    out.WriteString("Bjørn σ");
    EXPECT_EQ(out.GetBytes(), bytes({0x07, 'B', 'j', 0xF8, 'r', 'n', ' ', '?'}));
    KsArchive in(out.GetBytes(), "text.ksn");
    EXPECT_EQ(in.ReadString(), "Bjørn ?");
}

TEST(CodePage, RoundTripsEveryCharacterItHas)
{
    std::string high;  // 0x80..0x9F
    for (int b = 0x80; b <= 0x9F; ++b)
        high += static_cast<char>(b);
    std::string latin1, latin1Utf8;  // 0xA0..0xFF are U+00A0..U+00FF
    for (int b = 0xA0; b <= 0xFF; ++b) {
        latin1 += static_cast<char>(b);
        latin1Utf8 += static_cast<char>(0xC0 | (b >> 6));
        latin1Utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
    struct Row {
        const char* name;
        std::string utf8;
        std::string western;
    };
    const Row rows[] = {
        {"ASCII", "Bjelke 1: L=6,0 m", "Bjelke 1: L=6,0 m"},
        {"Norwegian letters", "æøåÆØÅ", bytes({0xE6, 0xF8, 0xE5, 0xC6, 0xD8, 0xC5})},
        {"0x80-0x9F with the unassigned bytes as C1 controls",
         "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
         "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178",
         high},
        {"0xA0-0xFF", latin1Utf8, latin1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KsCodePage::FromUtf8(row.utf8), row.western);
        EXPECT_EQ(KsCodePage::ToUtf8(row.western), row.utf8);
    }
}

TEST(CodePage, WritesAQuestionMarkForWhatItLacks)
{
    struct Row {
        const char* name;
        std::string utf8;
        std::string western;
    };
    const Row rows[] = {
        {"Greek, CJK, Polish", "σ中ł", "???"},
        {"four-byte character", "x\U0001F600y", "x?y"},
        {"C1 control whose byte is the euro", "\u0080", "?"},
        {"truncated sequence", "a" "\xC3", "a?"},
        {"stray continuation byte", "\xA6", "?"},
        {"overlong slash", "\xC0\xAF", "??"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KsCodePage::FromUtf8(row.utf8), row.western);
    }
}

// a -> b -> a (a cycle), then b again, then c -> c (a self reference), then null.
// Map indexes: class ArchNode 1, a 2, b 3, c 4.
std::string graphBytes()
{
    return bytes({0xFF, 0xFF, 0x03, 0x00, 0x08, 0x00}) + "ArchNode" +  // new class, schema 3
           bytes({0x01, 0x00, 0x00, 0x00, 0x01}) + "a" +               // a: 1, "a"
           bytes({0x01, 0x80}) +                                        // a.next: class 1 again
           bytes({0x02, 0x00, 0x00, 0x00, 0x01}) + "b" +               // b: 2, "b"
           bytes({0x02, 0x00}) +                                        // b.next: a
           bytes({0x03, 0x00}) +                                        // b again
           bytes({0x01, 0x80, 0x03, 0x00, 0x00, 0x00, 0x00}) +          // c: 3, ""
           bytes({0x04, 0x00}) +                                        // c.next: c
           bytes({0x00, 0x00});                                         // null
}

struct Graph {
    ArchNode* a;
    ArchNode* bAgain;
    ArchNode* c;
    ArchNode* null;
};

Graph readGraph(KsArchive& ar)
{
    Graph g{};
    g.a = static_cast<ArchNode*>(ar.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    g.bAgain = static_cast<ArchNode*>(ar.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    g.c = static_cast<ArchNode*>(ar.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    g.null = static_cast<ArchNode*>(ar.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    return g;
}

TEST(ArchiveObjects, WritesEachObjectOnceThenAsItsIndex)
{
    ArchNode a, b, c;
    a.value = 1;
    a.name = "a";
    a.next = &b;
    b.value = 2;
    b.name = "b";
    b.next = &a;
    c.value = 3;
    c.next = &c;
    KsArchive ar;
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(&c);
    ar.WriteObject(nullptr);
    EXPECT_EQ(ar.GetBytes(), graphBytes());
}

TEST(ArchiveObjects, ReadsTheGraphBackWithIdentityCyclesAndSchema)
{
    KsArchive ar(graphBytes(), "graph.ksn");
    Graph g = readGraph(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    ASSERT_NE(g.a, nullptr);
    ASSERT_NE(g.a->next, nullptr);
    ArchNode* b = g.a->next;
    EXPECT_EQ(g.a->value, 1);
    EXPECT_EQ(g.a->name, "a");
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(b->next, g.a);
    EXPECT_EQ(g.bAgain, b);
    ASSERT_NE(g.c, nullptr);
    EXPECT_EQ(g.c->value, 3);
    EXPECT_EQ(g.c->next, g.c);
    EXPECT_EQ(g.null, nullptr);
    // The schema of the class tag reaches objects that name the class by index too.
    EXPECT_EQ(g.a->schemaRead, 3);
    EXPECT_EQ(b->schemaRead, 3);
    EXPECT_EQ(g.c->schemaRead, 3);
    EXPECT_EQ(ar.GetLoadedObjects(), (std::vector<KsObject*>{g.a, b, g.c}));
}

TEST(ArchiveObjects, AdoptedObjectsOutliveTheArchiveAndTheRestDieWithIt)
{
    std::unique_ptr<ArchNode> kept;
    {
        KsArchive ar(graphBytes(), "graph.ksn");
        Graph g = readGraph(ar);
        EXPECT_TRUE(ar.Adopt(g.a));
        EXPECT_FALSE(ar.Adopt(g.a));
        ArchNode foreign;
        EXPECT_FALSE(ar.Adopt(&foreign));
        kept.reset(g.a);
    }
    // Freed twice or leaked, the sanitizer reports it.
    EXPECT_EQ(kept->name, "a");
}

// What nobody adopted may refer to anything read before or after it: every such object is
// severed before the first one is deleted, so that none is deleted while another still links to it.
TEST(ArchiveObjects, DroppedObjectsAreAllSeveredBeforeTheFirstIsDeleted)
{
    ArchSeveredNode a, b;
    a.name = "a", b.name = "b";
    a.next = &b, b.next = &a;
    KsArchive out;
    out.WriteObject(&a);
    {
        KsArchive in(out.GetBytes(), "ring.ksn");
        ASSERT_NE(in.ReadObject(anyClass), nullptr);
        ArchSeveredNode::log.clear();
    }
    EXPECT_EQ(ArchSeveredNode::log, (std::vector<std::string>{"sever a", "sever b", "delete a", "delete b"}));
}

// Indexes from 0x7FFF on take the long form: 0x7FFF, then 32 bits, with 0x80000000 for a class.
TEST(ArchiveObjects, LargeIndexesTakeTheLongForm)
{
    // Class ArchEmpty is 1, empties[k] is k + 2, so the last one is 0x7FFF.
    const std::size_t n = 0x7FFE;
    std::vector<std::unique_ptr<ArchEmpty>> empties;
    for (std::size_t k = 0; k < n; ++k)
        empties.push_back(std::make_unique<ArchEmpty>());
    ArchNode first, second;  // class ArchNode 0x8000, first 0x8001, second 0x8002
    second.next = &first;

    KsArchive out;
    for (const auto& e : empties)
        out.WriteObject(e.get());
    out.WriteObject(empties[n - 2].get());
    out.WriteObject(empties[n - 1].get());
    out.WriteObject(&first);
    out.WriteObject(&second);

    const std::size_t head = 6 + 9 + 2 * (n - 1);  // new class tag, then 0x8001 per object
    const std::string tail =
        bytes({0xFE, 0x7F}) +                                  // object 0x7FFE
        bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}) +          // object 0x7FFF
        bytes({0xFF, 0xFF, 0x03, 0x00, 0x08, 0x00}) + "ArchNode" + emptyNodeBody +
        bytes({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}) +          // class 0x8000
        le32(0) + bytes({0x00}) +
        bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00});           // second.next: object 0x8001
    const std::string& written = out.GetBytes();
    ASSERT_EQ(written.size(), head + tail.size());
    EXPECT_EQ(written.substr(0, 15), newClassTag(1, "ArchEmpty"));
    EXPECT_EQ(written.substr(15, 2), bytes({0x01, 0x80}));
    EXPECT_EQ(written.substr(head), tail);

    KsArchive in(written, "big.ksn");
    for (std::size_t k = 0; k < n; ++k)
        in.ReadObject(KS_RUNTIME_CLASS(ArchEmpty));
    const auto& loaded = in.GetLoadedObjects();
    ASSERT_EQ(loaded.size(), n);
    EXPECT_EQ(in.ReadObject(KS_RUNTIME_CLASS(ArchEmpty)), loaded[n - 2]);
    EXPECT_EQ(in.ReadObject(KS_RUNTIME_CLASS(ArchEmpty)), loaded[n - 1]);
    auto* readFirst = static_cast<ArchNode*>(in.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    auto* readSecond = static_cast<ArchNode*>(in.ReadObject(KS_RUNTIME_CLASS(ArchNode)));
    ASSERT_NE(readSecond, nullptr);
    EXPECT_NE(readFirst, readSecond);
    EXPECT_EQ(readSecond->next, readFirst);
    EXPECT_EQ(readSecond->schemaRead, 3);
    EXPECT_EQ(in.Remaining(), 0u);
}

// A list of n, s (a node of a derived class linked to n), n again and null.
// Map indexes: class CObList 1, the list 2, class ArchNode 3, n 4, class ArchSubNode 5, s 6.
std::string listBytes()
{
    return bytes({0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}) + "CObList" +
           bytes({0x04, 0x00}) +                                              // count
           bytes({0xFF, 0xFF, 0x03, 0x00, 0x08, 0x00}) + "ArchNode" +
           bytes({0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) +                // n: 9, "", null
           bytes({0xFF, 0xFF, 0x02, 0x00, 0x0B, 0x00}) + "ArchSubNode" +
           bytes({0x0A, 0x00, 0x00, 0x00, 0x01}) + "s" + bytes({0x04, 0x00}) + // s: 10, "s", n
           bytes({0x04, 0x00}) +                                              // n again
           bytes({0x00, 0x00});                                               // null
}

KsObList* readList(KsArchive& ar)
{
    ar.m_pListElementClass = KS_RUNTIME_CLASS(ArchNode);
    auto* list = static_cast<KsObList*>(ar.ReadObject(KS_RUNTIME_CLASS(KsObList)));
    ar.m_pListElementClass = nullptr;
    return list;
}

TEST(ArchiveLists, WriteACountThenOneReferencePerElement)
{
    ArchNode n;
    n.value = 9;
    ArchSubNode s;
    s.value = 10;
    s.name = "s";
    s.next = &n;
    KsObList list;
    list.items = {&n, &s, &n, nullptr};
    KsArchive ar;
    ar.WriteObject(&list);
    EXPECT_EQ(ar.GetBytes(), listBytes());
}

TEST(ArchiveLists, ReadBackSharingElementsOfTheElementClassOrDerived)
{
    KsArchive ar(listBytes(), "list.ksn");
    KsObList* list = readList(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 4u);
    auto* n = dynamic_cast<ArchNode*>(list->items[0]);
    auto* s = dynamic_cast<ArchSubNode*>(list->items[1]);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(n->value, 9);
    EXPECT_EQ(s->value, 10);
    EXPECT_EQ(s->name, "s");
    EXPECT_EQ(s->schemaRead, 2);
    EXPECT_EQ(s->next, n);
    EXPECT_EQ(list->items[2], n);
    EXPECT_EQ(list->items[3], nullptr);
}

TEST(ArchiveLists, RejectAnElementOfAnotherClass)
{
    const std::string listOfEmpty = newClassTag(0, "CObList") + le16(1) + newClassTag(1, "ArchEmpty");
    KsArchive ar(listOfEmpty, "list.ksn");
    EXPECT_EQ(causeOf(ar, [](KsArchive& a) { readList(a); }), KsArchiveException::badClass);
}

TEST(ArchiveHostileInput, EveryTruncationIsAnEndOfFile)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::function<void(KsArchive&)> read;
    };
    const Row rows[] = {
        {"graph", graphBytes(), [](KsArchive& a) { readGraph(a); }},
        {"list", listBytes(), [](KsArchive& a) { readList(a); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            KsArchive whole(row.bytes, "whole.ksn");
            EXPECT_EQ(causeOf(whole, row.read), KsArchiveException::none);
        }
        for (std::size_t length = 0; length < row.bytes.size(); ++length) {
            SCOPED_TRACE("first " + std::to_string(length) + " bytes");
            KsArchive ar(row.bytes.substr(0, length), "cut.ksn");
            EXPECT_EQ(causeOf(ar, row.read), KsArchiveException::endOfFile);
        }
    }
}

TEST(ArchiveHostileInput, BadTagsAreRejectedWithTheirCause)
{
    using C = KsArchiveException;
    const KsRuntimeClass* node = KS_RUNTIME_CLASS(ArchNode);
    const std::string nodeThere = newClassTag(3, "ArchNode") + emptyNodeBody;  // class 1, object 2
    const std::string emptyThere = newClassTag(1, "ArchEmpty");                 // class 1, object 2
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<const KsRuntimeClass*> reads;  // one ReadObject per entry, with that class
        C::Cause cause;
    };
    const Row rows[] = {
        {"unknown class name", newClassTag(1, "ArchMissing"), {anyClass}, C::badClass},
        {"empty class name", newClassTag(1, ""), {anyClass}, C::badClass},
        {"class name longer than the file", le16(0xFFFF) + le16(1) + le16(40) + "Arch", {anyClass}, C::endOfFile},
        {"other schema of a fixed class", newClassTag(1, "CObList") + le16(0), {anyClass}, C::badSchema},
        {"object index not given yet", le16(1), {anyClass}, C::badIndex},
        {"object index naming a class", nodeThere + le16(1), {node, node}, C::badIndex},
        {"class index naming an object", nodeThere + le16(0x8002), {node, node}, C::badIndex},
        {"class index 0", le16(0x8000), {anyClass}, C::badIndex},
        {"long object index beyond the map", nodeThere + le16(0x7FFF) + le32(3), {node, node}, C::badIndex},
        {"long class index beyond the map", le16(0x7FFF) + le32(0x80000001), {anyClass}, C::badIndex},
        {"unrelated class where a node is expected", emptyThere, {node}, C::badClass},
        {"unrelated class named again by index", emptyThere + le16(0x8001), {anyClass, node}, C::badClass},
        {"unrelated object referred to again", emptyThere + le16(2), {anyClass, node}, C::badClass},
        {"base class where the derived one is expected", nodeThere, {KS_RUNTIME_CLASS(ArchSubNode)}, C::badClass},
        {"link of a node to an unrelated object", newClassTag(3, "ArchNode") + le32(0) + bytes({0}) + emptyThere,
         {node}, C::badClass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsArchive ar(row.bytes, "bad.ksn");
        EXPECT_EQ(causeOf(ar, [&row](KsArchive& a) {
                      for (const KsRuntimeClass* cls : row.reads)
                          a.ReadObject(cls);
                  }),
                  row.cause);
    }
}

TEST(ArchiveHostileInput, LengthsTheRestCannotHoldAreAnEndOfFile)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::function<void(KsArchive&)> read;
    };
    const auto readString = [](KsArchive& a) { a.ReadString(); };
    const Row rows[] = {
        {"string, 32-bit length", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}), readString},
        {"string, 16-bit length", bytes({0xFF, 0xFD, 0xFF, 'a'}), readString},
        {"16-bit characters, 32-bit length",
         bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00}), readString},
        {"16-bit characters, odd byte short", bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}), readString},
        {"count, 32-bit", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
         [](KsArchive& a) { a.ReadCount(); }},
        {"list of 0x10000 elements in 4 bytes", newClassTag(0, "CObList") + le16(0xFFFF) + le32(0x10000) + le32(0),
         [](KsArchive& a) { readList(a); }},
        {"list of 3 elements in 4 bytes", newClassTag(0, "CObList") + le16(3) + le32(0),
         [](KsArchive& a) { readList(a); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsArchive ar(row.bytes, "long.ksn");
        KsArchiveException::Cause cause = KsArchiveException::none;
        EXPECT_LT(largestAllocationOf([&] { cause = causeOf(ar, row.read); }), 4096u);
        EXPECT_EQ(cause, KsArchiveException::endOfFile);
    }
}

TEST(ArchiveHostileInput, ObjectsNestedTooDeepFailBeforeTheStackDoes)
{
    struct Row {
        const char* name;
        int nodes;  // each the link of the one before
        KsArchiveException::Cause cause;
    };
    const Row rows[] = {
        {"1000, the deepest allowed", 1000, KsArchiveException::none},
        {"1001", 1001, KsArchiveException::generic},
        {"100000, far past the stack", 100000, KsArchiveException::generic},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string chain = newClassTag(3, "ArchNode") + le32(0) + bytes({0});
        for (int i = 1; i < row.nodes; ++i)
            chain += bytes({0x01, 0x80}) + le32(0) + bytes({0});
        chain += le16(0);
        KsArchive ar(chain, "deep.ksn");
        EXPECT_EQ(causeOf(ar, [](KsArchive& a) { a.ReadObject(KS_RUNTIME_CLASS(ArchNode)); }), row.cause);
    }
}

class ArchiveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ks-archive-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Others may enter, so that an unprivileged child can try to write here.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    }
    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ignored))
            if (entry.is_directory())
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    static std::set<std::string> namesIn(const std::filesystem::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::filesystem::path dir;
};

TEST_F(ArchiveFiles, ReplacingWritesEveryByteAndLeavesNothingBeside)
{
    const std::string target = (dir / "bjelke.ksn").string();
    KsFiles::WriteAllReplacing(target, "old");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    KsFiles::WriteAllReplacing(target, all);
    EXPECT_EQ(KsFiles::ReadAll(target), all);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"bjelke.ksn"});
}

TEST_F(ArchiveFiles, AFailedReplacementKeepsWhatWasThere)
{
    // A target that is a directory cannot be replaced by a file.
    const std::filesystem::path folder = dir / "folder.ksn";
    std::filesystem::create_directory(folder);
    KsFiles::WriteAllReplacing((folder / "inside").string(), "kept");
    EXPECT_THROW(KsFiles::WriteAllReplacing(folder.string(), "new"), KsFileException);
    EXPECT_EQ(KsFiles::ReadAll((folder / "inside").string()), "kept");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"folder.ksn"});

    // A directory that may not be written; the try runs in a child without privileges, since
    // they would let it write anyway.
    const std::filesystem::path locked = dir / "locked";
    std::filesystem::create_directory(locked);
    const std::string target = (locked / "bjelke.ksn").string();
    KsFiles::WriteAllReplacing(target, "old");
    // The file itself may be written: only writing beside it and renaming keeps it whole.
    std::filesystem::permissions(target, static_cast<std::filesystem::perms>(0666));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups too: root's group owns the directory and would decide instead of "others".
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            KsFiles::WriteAllReplacing(target, "new");
        } catch (const KsFileException& e) {
            ::_exit(e.GetCause() == KsFileException::accessDenied ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no exception, 2: another cause, 3: could not drop privileges";
    EXPECT_EQ(KsFiles::ReadAll(target), "old");
    EXPECT_EQ(namesIn(locked), std::set<std::string>{"bjelke.ksn"});
}

TEST_F(ArchiveFiles, ReadingAMissingFileSaysNotFound)
{
    const std::string missing = (dir / "missing.ksn").string();
    try {
        KsFiles::ReadAll(missing);
        ADD_FAILURE() << "no exception";
    } catch (const KsFileException& e) {
        EXPECT_EQ(e.GetCause(), KsFileException::fileNotFound);
        EXPECT_EQ(e.GetFileName(), missing);
    }
}

}  // namespace
