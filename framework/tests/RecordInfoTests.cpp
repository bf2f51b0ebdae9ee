/*
 * Checks how record classes describe their fields and what the resulting tables do with defaults,
 * limits, formats, ids and stored user limits. Small record classes declare fields in
 * DescribeFields, and asking a record for its info gives the table for its class, whose
 * descriptors the tests then query or apply to the members. Descriptor rules are tested first on
 * standalone objects, driven by rows of doubles through helpers that switch on the field type.
 * Tables are kept per class and read user limits from the installed settings store while being
 * built, so a test that needs its own store must install it before the first request.
 */
#include "FrameworkFixture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>

using namespace KsField;

namespace {

// Serves both as a test input for float fields and as the helpers' answer for a type they don't
// handle. NaN equals nothing, so such an answer fails any EXPECT_EQ it reaches.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Numeric descriptors are driven through their typed families with double values, so one table
// covers bytes, ints, longs and floats.
std::unique_ptr<CKsColInfo> MakeNumInfo(int type)
{
    switch (type) {
    case ksTypeByte: return std::make_unique<CKsByteColInfo>(0);
    case ksTypeInt: return std::make_unique<CKsIntColInfo>(0);
    case ksTypeLong: return std::make_unique<CKsLongColInfo>(0);
    case ksTypeFloat: return std::make_unique<CKsFloatColInfo>(0);
    // Text, bool and reference types end here. Callers use the result without a null check, so a
    // row for another type must build its descriptor itself, as the text form test does.
    default: return nullptr;
    }
}

// Rows fill this by position, so the order of the members must not change. A double holds byte,
// 32-bit int and float values exactly, so nothing is lost on the way in or out.
struct NumValues {
    double def, fixLower, fixUpper, userLower, userUpper;
};

// Writes all five values whatever the flags say, which lets a row store a limit whose bit is off
// and show that it is ignored. The casts do not clamp: a value must fit the field type, since
// converting an out-of-range double or NaN to an integer is undefined. For a non-numeric type this
// does nothing.
void SetNumValues(CKsColInfo& c, const NumValues& v)
{
    using B = std::uint8_t;
    using I = std::int32_t;
    switch (c.GetType()) {
    case ksTypeByte:
        c.SetByteDefault(B(v.def)); c.SetFixByteLower(B(v.fixLower)); c.SetFixByteUpper(B(v.fixUpper));
        c.SetUserByteLower(B(v.userLower)); c.SetUserByteUpper(B(v.userUpper));
        break;
    case ksTypeInt:
        c.SetIntDefault(I(v.def)); c.SetFixIntLower(I(v.fixLower)); c.SetFixIntUpper(I(v.fixUpper));
        c.SetUserIntLower(I(v.userLower)); c.SetUserIntUpper(I(v.userUpper));
        break;
    case ksTypeLong:
        c.SetLongDefault(I(v.def)); c.SetFixLongLower(I(v.fixLower)); c.SetFixLongUpper(I(v.fixUpper));
        c.SetUserLongLower(I(v.userLower)); c.SetUserLongUpper(I(v.userUpper));
        break;
    case ksTypeFloat:
        c.SetFloatDefault(float(v.def)); c.SetFixFloatLower(float(v.fixLower));
        c.SetFixFloatUpper(float(v.fixUpper)); c.SetUserFloatLower(float(v.userLower));
        c.SetUserFloatUpper(float(v.userUpper));
        break;
    }
}

// Reads back the raw stored values, not the effective ones, so a test can see that fixed limits
// survived a change to the user limits.
NumValues GetNumValues(const CKsColInfo& c)
{
    switch (c.GetType()) {
    case ksTypeByte:
        return {double(c.GetByteDefault()), double(c.GetFixByteLower()), double(c.GetFixByteUpper()),
                double(c.GetUserByteLower()), double(c.GetUserByteUpper())};
    case ksTypeInt:
        return {double(c.GetIntDefault()), double(c.GetFixIntLower()), double(c.GetFixIntUpper()),
                double(c.GetUserIntLower()), double(c.GetUserIntUpper())};
    case ksTypeLong:
        return {double(c.GetLongDefault()), double(c.GetFixLongLower()), double(c.GetFixLongUpper()),
                double(c.GetUserLongLower()), double(c.GetUserLongUpper())};
    case ksTypeFloat:
        return {double(c.GetFloatDefault()), double(c.GetFixFloatLower()), double(c.GetFixFloatUpper()),
                double(c.GetUserFloatLower()), double(c.GetUserFloatUpper())};
    }
    return {notANumber, notANumber, notANumber, notANumber, notANumber};
}

// The effective default is what the descriptor works out from its flags, default and limits,
// unlike the stored default that GetNumValues returns.
double EffDefault(const CKsColInfo& c)
{
    switch (c.GetType()) {
    case ksTypeByte: return c.GetEffByteDefault();
    case ksTypeInt: return c.GetEffIntDefault();
    case ksTypeLong: return c.GetEffLongDefault();
    case ksTypeFloat: return c.GetEffFloatDefault();
    }
    return notANumber;
}

// The cast happens before the check, so a fraction passed for an integer field would be truncated
// and a value outside the type is not allowed. NaN may be passed for float fields only.
bool IsValid(const CKsColInfo& c, double v)
{
    switch (c.GetType()) {
    case ksTypeByte: return c.IsValidByte(std::uint8_t(v));
    case ksTypeInt: return c.IsValidInt(std::int32_t(v));
    case ksTypeLong: return c.IsValidLong(std::int32_t(v));
    case ksTypeFloat: return c.IsValidFloat(float(v));
    }
    return false;
}

// NaN needs its own branch because EXPECT_EQ would fail even when both sides are NaN. Failures are
// reported at the lines in here, so callers set a SCOPED_TRACE to show which row was running.
void ExpectSameNumber(double expected, double actual)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(expected, actual);
}

// Restores the user settings store that was installed before.
class ScopedSettingsStore {
public:
    // The initializer reads the current store before the body replaces it; the other way round the
    // destructor would restore the new store instead of the old one.
    explicit ScopedSettingsStore(KsUserSettingsStore* store) : m_pPrevious(KsGetUserSettingsStore())
    {
        KsSetUserSettingsStore(store);
    }
    // The installed store is not owned. It must be declared before this object, so that reverse
    // destruction order uninstalls it while it still exists.
    ~ScopedSettingsStore() { KsSetUserSettingsStore(m_pPrevious); }
    // A copy would restore the previous store a second time, possibly while the first object is
    // still meant to be in force.
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

private:
    KsUserSettingsStore* m_pPrevious;
};

// Settings in memory that also log which keys were read and how long a value may be.
class LoggingSettings : public MemorySettings {
public:
    // Logs before forwarding, so a key without a stored value shows up as well. A read of Felt3 in
    // section S with room for 100 characters is logged as "S|Felt3|100".
    std::string GetString(const std::string& section, const std::string& key, std::size_t maxChars) override
    {
        reads.push_back(section + "|" + key + "|" + std::to_string(maxChars));
        return MemorySettings::GetString(section, key, maxChars);
    }
    std::vector<std::string> reads;
};

// A class for tables built directly, outside the class registry.
const KsRuntimeClass looseClass{"CInfoTestLoose", 0xFFFF, false, nullptr, KS_RUNTIME_CLASS(CKsRecord)};

// Gives the byte distance from the CKsRecord part of the object to the member, the measure that
// GetMemberPos is compared with. The argument is converted to CKsRecord* before the subtraction,
// so the result counts from that base and not from the derived class.
int MemberPos(CKsRecord* record, const void* member)
{
    return static_cast<int>(static_cast<const char*>(member) - reinterpret_cast<const char*>(record));
}

} // namespace

// Test record classes ---------------------------------------------------------------------------

// A base with a limited int, a float, two texts and one more int; the derived class redefines
// the int, the float and the texts (one without a new default text) and declares an int twice.
class CInfoTestBase : public CKsRecord {
    KS_DECLARE_SERIAL(CInfoTestBase)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        // The parent describes its fields first in each of these classes. This puts inherited
        // fields at the front of the table in the parent's order, which the test over all classes
        // checks.
        CKsRecord::DescribeFields(pDX);
        // The arguments after the flags are the state mask, format, default, lower and upper
        // limit. Without hasDefault the 0 is not used as the default: it lies below 5, so the
        // effective default becomes 5.
        AddIntField(pDX, &m_int, 1, fixedLower | fixedUpper, 0, nullptr, 0, 5, 100);
        AddFloatField(pDX, &m_float, 2, hasDefault, 0, "%.2f", 1.5f);
        AddStringField(pDX, &m_text, 3, hasDefault, 0, "Navn");
        AddIntField(pDX, &m_other, 40, 0);
        // The text is stored but its bit is off, so a base record gets an empty string. The
        // derived class later turns the bit on to show that the text was kept.
        AddStringField(pDX, &m_inherited, 41, 0, 0, "Arvet");
    }
    std::int32_t m_int = 0;
    float m_float = 0;
    std::string m_text;
    std::int32_t m_other = 0;
    std::string m_inherited;
};

class CInfoTestDerived : public CInfoTestBase {
    KS_DECLARE_SERIAL(CInfoTestDerived)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        // Must come before the redefinitions, which name ids 1, 2, 3 and 41 without a member and
        // depend on the base declarations for it.
        CInfoTestBase::DescribeFields(pDX);
        AddIntField(pDX, &m_more, 300, 0);
        RedefineIntField(pDX, 1, hasDefault | fixedLower | fixedUpper, 0, "%3i", 7, 0, 10);
        // The null format does not mean "keep the parent's": the field falls back to "%f" although
        // the base declared "%.2f".
        RedefineFloatField(pDX, 2, hasDefault, 0, nullptr, -2.5f);
        RedefineStringField(pDX, 3, hasDefault, 0, "Ny");
        // Gives the flag but no text, so the inherited "Arvet" becomes the effective default.
        RedefineStringField(pDX, 41, hasDefault);
        // Repeats id 300 with a default of 3. The field keeps one entry in the id list and takes
        // the flags and default of this second call.
        AddIntField(pDX, &m_more, 300, hasDefault, 0, nullptr, 3);
    }
    std::int32_t m_more = 0;
};

// Ids chosen to spread over three of the field map's buckets and to collide within them.
class CInfoTestOrder : public CKsRecord {
    KS_DECLARE_SERIAL(CInfoTestOrder)
    KS_DECLARE_RECORD_INFO()
public:
    // The bucket is (id div 16) mod 17. For example 272 gives 17 and then 0, the same bucket as 5,
    // while 65535 gives 4095 and then 15, the same as 250. Changing an id or its position changes
    // the expected map order in the test.
    static constexpr int ids[] = {5, 300, 20, 272, 1, 33, 290, 560, 287, 65535, 250};
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        // Member i belongs to ids[i]; the test relies on this pairing when it compares member
        // positions.
        for (std::size_t i = 0; i < std::size(ids); ++i)
            AddIntField(pDX, &m_values[i], ids[i], 0);
    }
    std::int32_t m_values[std::size(ids)] = {};
};

// Input fields, calculated fields and references, one reference declared twice.
class CInfoTestCounts : public CKsRecord {
    KS_DECLARE_SERIAL(CInfoTestCounts)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        SetInfoFlags(pDX, infoKeepsCalcState);
        AddIntField(pDX, &m_input, 1, 0);
        // A nonzero state mask makes this a calculated field, so it is left out of the input
        // count. The masks 0x2, 0x5 and 0x10 of this class combine to 0x17.
        AddFloatField(pDX, &m_result, 2, 0, 0x2);
        AddFloatField(pDX, &m_result2, 3, 0, 0x5);
        AddRecordField(pDX, &m_ref, 4, 0);
        AddRecordField(pDX, &m_ref2, 6, owningRef);
        // Repeating the reference adds no field, so the count stays at 6, but it does add another
        // entry to the list of reference ids.
        AddRecordField(pDX, &m_ref, 4, 0);
        AddByteField(pDX, &m_byte, 8, 0, 0x10);
    }
    std::int32_t m_input = 0;
    float m_result = 0, m_result2 = 0;
    CKsRecordPtr m_ref, m_ref2;
    std::uint8_t m_byte = 0;
};

// One field of every declarable type with defaults that come from different rules.
class CInfoTestDefaults : public CKsRecord {
    KS_DECLARE_SERIAL(CInfoTestDefaults)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        AddByteField(pDX, &m_byte, 1, fixedLower | fixedUpper, 0, nullptr, 0, 10, 200);
        AddBoolField(pDX, &m_bool, 2, hasDefault, 0, 1);
        // Passes a default of 1 without hasDefault, so the effective default stays 0, in contrast
        // to the field before it.
        AddBoolField(pDX, &m_boolNoFlag, 3, 0, 0, 1);
        // The declared default -7 lies outside 0..10 on purpose: a declared default wins over the
        // limits and also counts as a valid value.
        AddIntField(pDX, &m_int, 4, hasDefault | fixedLower | fixedUpper, 0, "%+i", -7, 0, 10);
        AddLongField(pDX, &m_long, 5, fixedLower | fixedUpper, 0, nullptr, 0, -10, -5);
        // With an upper limit alone, below 0, the effective default is that upper limit, -2.5. The
        // 0 given as lower limit has no bit and plays no part.
        AddFloatField(pDX, &m_float, 6, fixedUpper, 0, nullptr, 0, 0, -2.5f);
        AddStringField(pDX, &m_text, 7, hasDefault, 0, "Navn");
        AddStringField(pDX, &m_textNoFlag, 8, 0, 0, "Skjult");
        AddRecordField(pDX, &m_ref, 9, 0);
        AddFloatField(pDX, &m_float3, 10, 0, 0, "%.3f");
    }
    std::uint8_t m_byte = 0;
    std::int32_t m_bool = 0, m_boolNoFlag = 0, m_int = 0, m_long = 0;
    float m_float = 0;
    std::string m_text, m_textNoFlag;
    CKsRecordPtr m_ref;
    float m_float3 = 0;
};

// Built only by the user-limits test, after its store is installed: not creatable by name, so
// the test over every registered class does not build its table first.
class CInfoTestStored : public CKsRecord {
    KS_DECLARE_DYNAMIC(CInfoTestStored)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        // Has a fixed upper limit of 50 so that the stored user upper limit of 9 has something to
        // replace.
        AddIntField(pDX, &m_int, 3, fixedUpper, 0, nullptr, 0, 0, 50);
        AddFloatField(pDX, &m_float, 40, 0);
        AddStringField(pDX, &m_text, 41, 0, 0, "Navn");
        AddRecordField(pDX, &m_ref, 42, 0);
        AddBoolField(pDX, &m_bool, 43, 0);
        // The store gets no entry for this id, which shows that a missing key leaves the declared
        // default of 4 in force.
        AddIntField(pDX, &m_unsaved, 46, hasDefault, 0, nullptr, 4);
    }
    std::int32_t m_int = 0;
    float m_float = 0;
    std::string m_text;
    CKsRecordPtr m_ref;
    std::int32_t m_bool = 0, m_unsaved = 0;
};

KS_IMPLEMENT_SERIAL(CInfoTestBase, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CInfoTestDerived, CInfoTestBase, 510)
KS_IMPLEMENT_SERIAL(CInfoTestOrder, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CInfoTestCounts, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CInfoTestDefaults, CKsRecord, 510)
KS_IMPLEMENT_DYNAMIC(CInfoTestStored, CKsRecord)

// Effective default and validity ----------------------------------------------------------------

TEST(ColInfoLimitsTest, EffectiveDefaultAndValidValues)
{
    const int B = ksTypeByte, I = ksTypeInt, L = ksTypeLong, F = ksTypeFloat;
    const unsigned lim = fixedLower | fixedUpper;
    struct Row {
        const char* name;
        int type;
        unsigned flags;
        NumValues values;   // default, fixed lower, fixed upper, user lower, user upper
        double effDefault;
        std::vector<double> valid, invalid;
    };
    // A default with its bit set wins outright. Otherwise the result is 0 if the limits allow it,
    // else the lower limit if there is one, else the upper: -10..-5 gives -10, while an upper
    // limit of -5 alone gives -5. A user limit takes the place of the fixed one on its side before
    // this is worked out, so 5..100 with user lower 20 gives 20 and makes 19 invalid. The expected
    // float defaults are binary fractions such as 0.5, so they compare exactly after conversion to
    // double.
    const Row rows[] = {
        {"limits 0..100, no default: 0", I, lim, {0, 0, 100, 0, 0}, 0, {0, 100}, {-1, 101}},
        {"limits 5..100: the lower limit", I, lim, {0, 5, 100, 0, 0}, 5, {5, 100}, {4, 101, 0}},
        {"limits -10..-5: the lower limit", I, lim, {0, -10, -5, 0, 0}, -10, {-10, -5}, {-11, -4, 0}},
        {"limits -10..10: 0", I, lim, {0, -10, 10, 0, 0}, 0, {-10, 10}, {-11, 11}},
        {"limits -10..0: upper 0 gives 0", I, lim, {0, -10, 0, 0, 0}, 0, {-10, 0}, {-11, 1}},
        {"only upper -5: the upper limit", I, fixedUpper, {0, 0, -5, 0, 0}, -5, {-5, -1000000}, {-4}},
        {"only upper 7: 0", I, fixedUpper, {0, 0, 7, 0, 0}, 0, {7, -1000000}, {8}},
        {"only lower 3: the lower limit", I, fixedLower, {0, 3, 0, 0, 0}, 3, {3, 1000000}, {2}},
        {"only lower -3: 0", I, fixedLower, {0, -3, 0, 0, 0}, 0, {-3}, {-4}},
        {"no limits: 0, anything valid", I, 0, {0, 0, 0, 0, 0}, 0, {-2147483647.0 - 1, 2147483647}, {}},
        {"limit values without their bits are ignored", I, 0, {9, 5, 100, 20, 30}, 0, {0, -1, 1000}, {}},
        {"declared default outside the limits is valid", I, hasDefault | lim, {200, 0, 100, 0, 0}, 200,
         {200, 100}, {101, 199}},
        {"default value without its bit is not the default", I, lim, {50, 5, 100, 0, 0}, 5, {50}, {4}},
        {"user lower replaces the fixed lower", I, lim | userLower, {0, 5, 100, 20, 0}, 20, {20, 100},
         {19, 5}},
        {"user lower without a fixed lower", I, fixedUpper | userLower, {0, 5, 100, 20, 0}, 20, {20}, {19}},
        {"user upper below 0 replaces the fixed upper", I, fixedUpper | userUpper, {0, 0, 10, 0, -3}, -3,
         {-3}, {-2, 10}},
        {"both user limits", I, lim | userLower | userUpper, {0, 0, 100, 30, 40}, 30, {30, 40},
         {29, 41}},
        {"long limits -10..-5", L, lim, {0, -10, -5, 0, 0}, -10, {-10, -5}, {-11, -4}},
        {"long only upper -5", L, fixedUpper, {0, 0, -5, 0, 0}, -5, {-5}, {-4}},
        {"byte limits 0..200", B, lim, {0, 0, 200, 0, 0}, 0, {0, 200}, {201, 255}},
        {"byte limits 10..200", B, lim, {0, 10, 200, 0, 0}, 10, {10, 200}, {9, 201}},
        {"byte upper 128 compares unsigned", B, fixedUpper, {0, 0, 128, 0, 0}, 0, {0, 128}, {129, 200}},
        {"byte lower 200 is above 0", B, fixedLower, {0, 200, 0, 0, 0}, 200, {200, 255}, {199, 0}},
        {"byte declared default 250 outside 0..100", B, hasDefault | lim, {250, 0, 100, 0, 0}, 250,
         {250, 100}, {101}},
        {"float limits 0.5..2.5", F, lim, {0, 0.5, 2.5, 0, 0}, 0.5, {0.5, 2.5}, {0.49, 2.51, notANumber}},
        {"float limits -2.5..-0.5", F, lim, {0, -2.5, -0.5, 0, 0}, -2.5, {-2.5, -0.5}, {-2.51, -0.49}},
        {"float only upper -0.25", F, fixedUpper, {0, 0, -0.25, 0, 0}, -0.25, {-0.25, -1e30}, {-0.24}},
        {"float no limits: NaN still invalid", F, 0, {0, 0, 0, 0, 0}, 0, {1e30, -1e30}, {notANumber}},
        {"float declared default 3 outside 0..1", F, hasDefault | lim, {3, 0, 1, 0, 0}, 3, {3, 1}, {2}},
        {"float declared NaN default is never valid", F, hasDefault, {notANumber, 0, 0, 0, 0}, notANumber,
         {0}, {notANumber}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CKsColInfo> info = MakeNumInfo(row.type);
        info->SetFlags(row.flags);
        SetNumValues(*info, row.values);
        ExpectSameNumber(row.effDefault, EffDefault(*info));
        // A declared default may appear here even when it is outside the limits: 200 passes with
        // limits 0..100 while 199 fails. A declared NaN is the exception and stays invalid.
        for (double v : row.valid)
            EXPECT_TRUE(IsValid(*info, v)) << v;
        for (double v : row.invalid)
            EXPECT_FALSE(IsValid(*info, v)) << v;
    }
}

TEST(ColInfoLimitsTest, ClearingTheUserLowerBringsTheFixedOneBack)
{
    CKsIntColInfo info(0);
    info.SetFlags(fixedLower | fixedUpper | userLower);
    SetNumValues(info, {0, 5, 100, 20, 0});
    // Shows that the user limit of 20 is in force first; otherwise the checks after the change
    // could pass without anything having been cleared.
    ASSERT_EQ(info.GetEffIntLower(), 20);
    ASSERT_FALSE(info.IsValidInt(10));

    // Replaces the user bits and leaves the fixed ones. The stored user value 20 may remain, but
    // without its bit the lower limit falls back to 5, so 10 becomes valid and 4 does not.
    info.SetUserLimitFlags(0);

    EXPECT_EQ(info.GetFlags(), unsigned(fixedLower | fixedUpper));
    EXPECT_EQ(info.GetEffIntLower(), 5);
    EXPECT_EQ(info.GetEffIntDefault(), 5);
    EXPECT_TRUE(info.IsValidInt(10));
    EXPECT_FALSE(info.IsValidInt(4));
}

// User limits as text ----------------------------------------------------------------------------

TEST(ColInfoLimitsTest, UserLimitsTextForm)
{
    struct Row {
        const char* name;
        int type;
        unsigned flags;
        NumValues values;
        const char* defaultText;
        const char* expected;
    };
    // A numeric field is written as flags, default, user lower and user upper, with the whole
    // flags word in decimal: 0x1B becomes 27. The fixed limits are not written, so the 0 and 50 of
    // the first row do not appear. A text field has just flags and text.
    const Row rows[] = {
        {"int with flags 0x1B", ksTypeInt, 0x1B, {2, 0, 50, 1, 9}, nullptr, "27,2,1,9"},
        {"whole flags word with field flags", ksTypeInt, percent | negated | hasDefault, {-3, 0, 0, 0, 0},
         nullptr, "1089,-3,0,0"},
        {"long", ksTypeLong, 0x19, {-5, 0, 0, -7, 300000}, nullptr, "25,-5,-7,300000"},
        {"byte above 127", ksTypeByte, hasDefault, {200, 0, 0, 0, 255}, nullptr, "1,200,0,255"},
        {"float with six decimals", ksTypeFloat, 0x19, {1.5, 0, 0, -0.25, 10}, nullptr,
         "25,1.500000,-0.250000,10.000000"},
        {"text with a blank saved whole", ksTypeText, hasDefault, {}, "Ny tekst", "1,Ny tekst"},
        {"bool has no user limits", ksTypeBool, hasDefault, {}, nullptr, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CKsColInfo> info;
        if (row.type == ksTypeText)
            info = std::make_unique<CKsStringColInfo>(0);
        else if (row.type == ksTypeBool)
            info = std::make_unique<CKsBoolColInfo>(0);
        else
            info = MakeNumInfo(row.type);
        info->SetFlags(row.flags);
        // The bool row also takes the else branch, where SetNumValues has no case for it and
        // changes nothing.
        if (row.defaultText)
            info->SetTextDefault(row.defaultText);
        else
            SetNumValues(*info, row.values);
        // Starts with other content so that the bool row proves the string is emptied and not
        // merely left alone.
        std::string text = "old";
        info->FormatUserLimits(text);
        EXPECT_EQ(text, row.expected);
    }
}

TEST(ColInfoLimitsTest, ReadingUserLimitsTakesOnlyTheUserBits)
{
    struct Row {
        const char* name;
        int type;
        unsigned declaredFlags;
        NumValues declared;
        const char* text;
        unsigned expectedFlags;
        NumValues expected;
    };
    // Reading applies the mask 0x19, the default bit and the two user limit bits. 27 is 0x1B, so
    // its 0x02 is dropped and the declared fixedUpper stays, giving fixedUpper | 0x19. The text
    // "6,-4,-5,-6" has none of the three bits, so they are all cleared, yet its three values are
    // still stored. Empty text leaves both flags and values as they were.
    const Row rows[] = {
        {"0x02 and 0x04 stay as declared", ksTypeInt, fixedUpper, {0, 3, 50, 0, 0}, "27,2,1,9",
         fixedUpper | 0x19, {2, 3, 50, 1, 9}},
        {"clear user bits are cleared, field flags kept", ksTypeInt, negated | 0x19, {1, 0, 0, 2, 3},
         "6,-4,-5,-6", negated, {-4, 0, 0, -5, -6}},
        {"long", ksTypeLong, 0, {0, 0, 0, 0, 0}, "25,-5,-7,300000", 0x19, {-5, 0, 0, -7, 300000}},
        {"byte above 127", ksTypeByte, fixedLower | fixedUpper, {0, 1, 2, 0, 0}, "9,200,0,255",
         fixedLower | fixedUpper | 0x09, {200, 1, 2, 0, 255}},
        {"float", ksTypeFloat, 0, {0, 0, 0, 0, 0}, "25,1.500000,-0.250000,10.000000", 0x19,
         {1.5, 0, 0, -0.25, 10}},
        {"empty text changes nothing", ksTypeInt, 0x1F, {5, 1, 10, 2, 9}, "", 0x1F, {5, 1, 10, 2, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CKsColInfo> info = MakeNumInfo(row.type);
        info->SetFlags(row.declaredFlags);
        SetNumValues(*info, row.declared);
        info->ParseUserLimits(row.text);
        EXPECT_EQ(info->GetFlags(), row.expectedFlags);
        // Compares the raw values, so that values whose bits are off are checked too and the fixed
        // limits are seen to be untouched.
        NumValues got = GetNumValues(*info);
        EXPECT_EQ(got.def, row.expected.def);
        EXPECT_EQ(got.fixLower, row.expected.fixLower);
        EXPECT_EQ(got.fixUpper, row.expected.fixUpper);
        EXPECT_EQ(got.userLower, row.expected.userLower);
        EXPECT_EQ(got.userUpper, row.expected.userUpper);
    }
}

// Field tables of record classes ----------------------------------------------------------------

TEST(RecordInfoTest, UserLimitsAreLoadedWhenTheTableIsBuiltAndSavedPerField)
{
    LoggingSettings store;
    const std::string section = "Grenser:CInfoTestStored|";
    // Keys are the section, a bar and the field key. Felt42 belongs to a reference field and is
    // stored to show that it is not read; Felt46 is left out to show what a missing entry does.
    store.values = {
        {section + "Felt3", "27,2,1,9"},
        {section + "Felt40", "25,1.500000,-0.250000,10.000000"},
        {section + "Felt41", "1,Ny tekst"},
        {section + "Felt42", "1,1,1,1"},
        {section + "Felt43", "1,1"},
    };
    ScopedSettingsStore scope(&store);
    CInfoTestStored record;
    // The limits are read while the table is built, so a table that already existed would have
    // used another store and the checks below would mean nothing. This call looks for the table
    // without building it.
    ASSERT_EQ(record.GetClassRecordInfo(), nullptr) << "the table was built before the store was installed";

    // The first request builds the table, and with it reads the user limits. Every read expected
    // below comes from this call.
    CKsRecordInfo* info = record.GetRecordInfo();

    // Declaration order, the reference field skipped, a missing key read as well.
    const std::vector<std::string> expectedReads = {section + "Felt3|100", section + "Felt40|100",
                                                    section + "Felt41|100", section + "Felt43|100",
                                                    section + "Felt46|100"};
    EXPECT_EQ(store.reads, expectedReads);
    CKsColInfo* limited = info->GetColInfo(3);
    // The stored 27 contains 0x02, which is not a user bit and is dropped, while the declared
    // fixedUpper is kept. The user limits 1..9 then replace the fixed upper limit, so 10 is
    // invalid although it is below 50.
    EXPECT_EQ(limited->GetFlags(), unsigned(fixedUpper | 0x19));
    EXPECT_EQ(limited->GetEffIntDefault(), 2);
    EXPECT_TRUE(limited->IsValidInt(1));
    EXPECT_TRUE(limited->IsValidInt(9));
    EXPECT_FALSE(limited->IsValidInt(0));
    EXPECT_FALSE(limited->IsValidInt(10));
    EXPECT_EQ(info->GetFloatDefault(40), 1.5f);
    EXPECT_EQ(info->GetColInfo(40)->GetEffFloatLower(), -0.25f);
    // The stored text "Ny tekst" is taken up to the blank when read, although saving writes a text
    // with a blank whole.
    EXPECT_EQ(info->GetTextDefault(41), "Ny");
    // The key of a bool field is read, as the log shows, but its text "1,1" has no effect on the
    // default.
    EXPECT_EQ(info->GetColInfo(43)->GetEffBoolDefault(), 0);
    EXPECT_EQ(info->GetColInfo(46)->GetEffIntDefault(), 4);

    // Changing the descriptor alone does not reach the store; SaveUserLimits has to be called for
    // the field's id.
    limited->SetUserIntUpper(12);
    info->SaveUserLimits(3);
    info->GetColInfo(41)->SetTextDefault("To ord");
    info->SaveUserLimits(41);

    // The saved word is the field's present flags and not the 27 that was loaded: fixedUpper is 4,
    // and 4 + 25 gives 29.
    EXPECT_EQ(store.values[section + "Felt3"], "29,2,1,12");
    EXPECT_EQ(store.values[section + "Felt41"], "1,To ord");
    std::string text;
    info->GetLimitsSection(text);
    EXPECT_EQ(text, "Grenser:CInfoTestStored");
    // The key is formed from the id alone, so it works for 65535, the largest 16-bit id, although
    // the class has no such field.
    info->GetLimitsKey(65535, text);
    EXPECT_EQ(text, "Felt65535");
}

TEST(RecordInfoTest, RedefinedFieldKeepsItsPlaceIdAndMember)
{
    CInfoTestBase base;
    CInfoTestDerived derived;
    CKsRecordInfo* baseInfo = base.GetRecordInfo();
    CKsRecordInfo* info = derived.GetRecordInfo();
    // The derived class must have its own table, since the redefinitions would otherwise change
    // the base class's fields as well.
    ASSERT_NE(info, baseInfo);

    EXPECT_EQ(baseInfo->GetFieldIds(), (std::vector<std::uint16_t>{1, 2, 3, 40, 41}));
    EXPECT_EQ(info->GetFieldIds(), (std::vector<std::uint16_t>{1, 2, 3, 40, 41, 300}));
    EXPECT_EQ(info->GetFieldCount(), 6);
    // Bucket 0 holds 1, 2, 3 and bucket 2 holds 40, 41, each newest first; 300 is in bucket 1.
    EXPECT_EQ(baseInfo->GetMapOrder(), (std::vector<std::uint16_t>{3, 2, 1, 41, 40}));
    EXPECT_EQ(info->GetMapOrder(), (std::vector<std::uint16_t>{3, 2, 1, 300, 41, 40}));

    struct Row {
        const char* name;
        int id;
        int memberPos;
    };
    const Row rows[] = {
        {"redefined int", 1, MemberPos(&derived, &derived.m_int)},
        {"redefined float", 2, MemberPos(&derived, &derived.m_float)},
        {"redefined text", 3, MemberPos(&derived, &derived.m_text)},
        {"inherited as is", 40, MemberPos(&derived, &derived.m_other)},
        {"redefined text without a text", 41, MemberPos(&derived, &derived.m_inherited)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(info->GetColInfo(row.id)->GetMemberPos(), row.memberPos);
        EXPECT_EQ(baseInfo->GetColInfo(row.id)->GetMemberPos(), row.memberPos);
        // The tables may not share a descriptor even for id 40, which is inherited unchanged; a
        // later change to one class's limits would then show up in the other.
        EXPECT_NE(info->GetColInfo(row.id), baseInfo->GetColInfo(row.id));
    }

    // The redefinition holds in the derived class only.
    EXPECT_EQ(info->GetColInfo(1)->GetFlags(), unsigned(hasDefault | fixedLower | fixedUpper));
    EXPECT_EQ(info->GetFormat(1), "%3i");
    EXPECT_EQ(info->GetFormat(2), "%f");
    EXPECT_EQ(baseInfo->GetColInfo(1)->GetFlags(), unsigned(fixedLower | fixedUpper));
    EXPECT_EQ(baseInfo->GetFormat(1), "%i");
    EXPECT_EQ(baseInfo->GetFormat(2), "%.2f");
    // A field declared twice: the later declaration holds.
    EXPECT_EQ(info->GetColInfo(300)->GetFlags(), unsigned(hasDefault));

    // The values differ from the expected defaults, so a field that ApplyDefaults skipped would be
    // noticed.
    derived.m_int = 99;
    derived.m_float = 99;
    derived.m_text = "x";
    derived.m_other = 99;
    derived.m_more = 99;
    derived.m_inherited = "x";
    derived.ApplyDefaults();
    EXPECT_EQ(derived.m_int, 7);
    EXPECT_EQ(derived.m_float, -2.5f);
    EXPECT_EQ(derived.m_text, "Ny");
    // This field has neither a default nor limits, and ApplyDefaults still writes it, as 0.
    EXPECT_EQ(derived.m_other, 0);
    EXPECT_EQ(derived.m_more, 3);
    // The text comes from the base declaration and the bit from the derived one. The base record
    // below has the same text without the bit and gets an empty string.
    EXPECT_EQ(derived.m_inherited, "Arvet");

    base.m_int = 99;
    base.m_inherited = "x";
    base.ApplyDefaults();
    // The base still works from its own limits 5..100 and no declared default, so it gets 5 and
    // not the derived class's 7.
    EXPECT_EQ(base.m_int, 5);
    EXPECT_EQ(base.m_float, 1.5f);
    EXPECT_EQ(base.m_text, "Navn");
    EXPECT_EQ(base.m_inherited, "");
}

TEST(RecordInfoTest, FieldMapOrderIsBucketThenNewestFirst)
{
    CInfoTestOrder record;
    CKsRecordInfo* info = record.GetRecordInfo();

    // Bucket (id div 16) mod 17: 0 holds 5 272 1 287, 1 holds 300 20 290 560, 2 holds 33,
    // 15 holds 65535 250 (in declaration order); each bucket lists its newest id first.
    EXPECT_EQ(info->GetMapOrder(),
              (std::vector<std::uint16_t>{287, 1, 272, 5, 560, 290, 20, 300, 33, 250, 65535}));
    EXPECT_EQ(info->GetFieldIds(), (std::vector<std::uint16_t>{5, 300, 20, 272, 1, 33, 290, 560, 287, 65535, 250}));
    for (std::size_t i = 0; i < std::size(CInfoTestOrder::ids); ++i) {
        SCOPED_TRACE(CInfoTestOrder::ids[i]);
        ASSERT_NE(info->GetColInfo(CInfoTestOrder::ids[i]), nullptr);
        EXPECT_EQ(info->GetColInfo(CInfoTestOrder::ids[i])->GetMemberPos(), MemberPos(&record, &record.m_values[i]));
    }
    // Id 21 falls in bucket 1 (21 div 16 is 1) together with 20 and 300, so the lookup has to
    // compare ids within a bucket and return null when none matches.
    EXPECT_EQ(info->GetColInfo(21), nullptr);
}

TEST(RecordInfoTest, FieldCountsStateMasksAndReferences)
{
    CInfoTestCounts record;
    CKsRecordInfo* info = record.GetRecordInfo();

    EXPECT_EQ(record.GetFieldCount(), 6);
    EXPECT_EQ(record.GetInputFieldCount(), 3);   // ids 1, 4 and 6
    // The calculated fields are 2, 3 and 8, those with a nonzero mask. Their masks are combined
    // with OR, so 0x2, 0x5 and 0x10 give 0x17.
    EXPECT_EQ(info->GetStateFieldCount(), 3);
    EXPECT_EQ(info->GetStateMasks(), 0x17u);
    EXPECT_EQ(record.GetInfoFlags(), CKsRecord::infoKeepsCalcState);
    EXPECT_EQ(info->GetFieldIds(), (std::vector<std::uint16_t>{1, 2, 3, 4, 6, 8}));
    // One entry per reference adder call.
    EXPECT_EQ(info->GetReferenceIds(), (std::vector<std::uint16_t>{4, 6, 4}));
    EXPECT_EQ(record.GetDeclaredStateMask(3), 0x5u);
    EXPECT_TRUE(record.IsOwnedReference(6));
    EXPECT_FALSE(record.IsOwnedReference(4));
}

TEST(RecordInfoTest, ReferenceFieldNeverHasAStateMask)
{
    {
        CKsRecordInfo info(&looseClass);
        EXPECT_EQ(g_RecordInfoMap.Lookup(&looseClass), &info);

        // Passes the state mask 0x8, which is dropped for a reference, so the field adds nothing
        // to the table's masks or its count of calculated fields. The flags and member position
        // are kept.
        info.DeclareField(ksTypeRecord, 9, 16, owningRef, 0x8);

        ASSERT_NE(info.GetColInfo(9), nullptr);
        EXPECT_EQ(info.GetColInfo(9)->GetStateMask(), 0u);
        EXPECT_EQ(info.GetColInfo(9)->GetFlags(), unsigned(owningRef));
        EXPECT_EQ(info.GetColInfo(9)->GetMemberPos(), 16);
        EXPECT_EQ(info.GetStateMasks(), 0u);
        EXPECT_EQ(info.GetStateFieldCount(), 0);
        EXPECT_EQ(info.GetReferenceIds(), (std::vector<std::uint16_t>{9}));
    }
    EXPECT_EQ(g_RecordInfoMap.Lookup(&looseClass), nullptr);
}

// A misdeclaration must not reinterpret the descriptor of the first type.
TEST(RecordInfoTest, AnIdKeepsTheTypeOfItsFirstDeclaration)
{
    CKsRecordInfo info(&looseClass);
    info.DeclareField(ksTypeByte, 5, 8, fixedUpper, 0);

    // Both calls name a type other than the byte that id 5 already has. They return null and must
    // leave flags, mask, member position and field count as they were, which is checked below.
    EXPECT_EQ(info.DeclareField(ksTypeInt, 5, 12, hasDefault, 0x2), nullptr);
    EXPECT_EQ(info.RedeclareField(ksTypeFloat, 5, hasDefault, 0), nullptr);

    CKsColInfo* col = info.GetColInfo(5);
    EXPECT_EQ(col->GetType(), ksTypeByte);
    EXPECT_EQ(col->GetFlags(), unsigned(fixedUpper));
    EXPECT_EQ(col->GetStateMask(), 0u);
    EXPECT_EQ(col->GetMemberPos(), 8);
    EXPECT_EQ(info.GetFieldCount(), 1);
}

TEST(RecordInfoTest, ApplyDefaultsStoresEveryTypesEffectiveDefault)
{
    CInfoTestDefaults record;
    CKsRecordInfo* info = record.GetRecordInfo();
    // A real record whose address can be recognised afterwards: applying defaults must leave the
    // reference's pointer and index alone.
    CKsRecord marker;
    record.m_byte = 1;
    record.m_bool = record.m_boolNoFlag = 5;
    record.m_int = record.m_long = 99;
    record.m_float = record.m_float3 = 99;
    record.m_text = record.m_textNoFlag = "x";
    record.m_ref.m_pRecord = &marker;
    record.m_ref.m_nIndex = 12345;

    record.ApplyDefaults();

    EXPECT_EQ(record.m_byte, 10);           // byte limits 10..200
    EXPECT_EQ(record.m_bool, 1);            // declared default
    EXPECT_EQ(record.m_boolNoFlag, 0);      // default without its bit
    EXPECT_EQ(record.m_int, -7);            // declared default
    EXPECT_EQ(record.m_long, -10);          // limits -10..-5
    EXPECT_EQ(record.m_float, -2.5f);       // only an upper limit below 0
    EXPECT_EQ(record.m_float3, 0.0f);       // no limits
    EXPECT_EQ(record.m_text, "Navn");
    EXPECT_EQ(record.m_textNoFlag, "");
    EXPECT_EQ(record.m_ref.m_pRecord, &marker);
    EXPECT_EQ(record.m_ref.m_nIndex, 12345);
    // The table's getter returns the effective default too: this field's declared default is 0,
    // but the answer is the upper limit -2.5.
    EXPECT_EQ(info->GetFloatDefault(6), -2.5f);
    EXPECT_EQ(record.GetFieldDefaultText(7), "Navn");
    EXPECT_EQ(record.GetFieldDefaultText(8), "");
    // The marker is declared after the record and so is destroyed first. Without this line the
    // reference would still hold its address when the record itself is destroyed.
    record.m_ref.m_pRecord = nullptr;
}

TEST(RecordInfoTest, FormatIsTheGivenOneOrTheTypesDefault)
{
    CInfoTestDefaults record;
    struct Row {
        const char* name;
        int id;
        const char* format;
    };
    const Row rows[] = {
        {"byte without format", 1, "%i"}, {"bool", 2, ""},           {"int with format", 4, "%+i"},
        {"long without format", 5, "%li"}, {"float without format", 6, "%f"}, {"text", 7, ""},
        {"reference", 9, ""},              {"float with format", 10, "%.3f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts with other content so that types without a format, such as bool, text and
        // references, must set the string to empty and not just leave it.
        std::string format = "old";
        record.GetFieldFormat(format, row.id);
        EXPECT_EQ(format, row.format);
    }
}

// Every record class that can be created: its own table, unique ids, defaults inside the limits
// and the parent class's fields first in the parent's order.
TEST(RecordInfoTest, EveryRecordClassHasAConsistentFieldTable)
{
    const KsRuntimeClass* recordClass = KS_RUNTIME_CLASS(CKsRecord);
    // Hands the new object to a unique_ptr so that it is freed on every way out, including a
    // failed ASSERT. The static_cast is unchecked, so callers first make sure that the class
    // derives from CKsRecord.
    auto create = [](const KsRuntimeClass* cls) {
        return std::unique_ptr<CKsRecord>(static_cast<CKsRecord*>(cls->CreateObject()));
    };
    int checked = 0;
    for (const KsRuntimeClass* cls : KsRuntimeClass::AllClasses()) {
        // A class that can't create objects is passed over, because the table is reached through
        // an instance.
        if (!cls->IsDerivedFrom(recordClass) || !cls->createObject)
            continue;
        SCOPED_TRACE(cls->className);
        ++checked;
        std::unique_ptr<CKsRecord> record = create(cls);
        CKsRecordInfo* info = record->GetRecordInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetRecordClass(), cls) << "shares the table of another class";
        EXPECT_EQ(g_RecordInfoMap.Lookup(cls), info);

        const std::vector<std::uint16_t>& ids = info->GetFieldIds();
        EXPECT_EQ(std::set<std::uint16_t>(ids.begin(), ids.end()).size(), ids.size()) << "duplicate id";
        EXPECT_EQ(info->GetFieldCount(), static_cast<int>(ids.size()));
        // Works on sorted copies, since the map lists ids by bucket and the id list by
        // declaration. Equal contents show that no field is in one and absent from the other.
        std::vector<std::uint16_t> mapOrder = info->GetMapOrder(), sorted = ids;
        std::sort(mapOrder.begin(), mapOrder.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(mapOrder, sorted);
        for (std::uint16_t id : ids) {
            CKsColInfo* col = info->GetColInfo(id);
            ASSERT_NE(col, nullptr) << id;
            int type = col->GetType();
            // The number helpers answer NaN and false for other types, so a bool, text or
            // reference field would fail here without being wrong.
            if (type == ksTypeByte || type == ksTypeInt || type == ksTypeLong || type == ksTypeFloat) {
                EXPECT_TRUE(IsValid(*col, EffDefault(*col))) << "field " << id << " default " << EffDefault(*col);
            }
        }

        // Looks for the nearest ancestor that can be created, because the parent's ids are also
        // read through an instance. Ancestors that can't be created are stepped over.
        const KsRuntimeClass* parent = cls->baseClass;
        while (parent && !parent->createObject)
            parent = parent->baseClass;
        if (cls == recordClass || !parent || !parent->IsDerivedFrom(recordClass))
            continue;
        std::unique_ptr<CKsRecord> parentRecord = create(parent);
        const std::vector<std::uint16_t>& parentIds = parentRecord->GetRecordInfo()->GetFieldIds();
        // Must come before std::equal, which takes no end for the second range and would read past
        // the end of ids if the parent had more fields.
        ASSERT_LE(parentIds.size(), ids.size());
        EXPECT_TRUE(std::equal(parentIds.begin(), parentIds.end(), ids.begin())) << "parent fields not first";
    }
    // Guards against a loop that checked nothing, such as when the registry is empty. Five of the
    // classes above are declared as creatable, so at least that many must be counted.
    EXPECT_GE(checked, 5);
}
