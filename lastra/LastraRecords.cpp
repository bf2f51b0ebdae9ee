#include "LastraRecords.h"

#include "LastraAnalysis.h"

#include "KombKsRec.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsUserInterface.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <algorithm>
#include <cmath>

namespace lastra {

KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CTLastKBSnittRec, CTLastSnittRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CTKombKBSnittRec, CTKombSnittRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CTExtrKBSnittRec, CTExtrBDSnittRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CTverrForskyExtKBRec, CGenForskyRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CTverrForskyKBRec, CTverrForskyExtKBRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CFeltKreftKBRec, CFeltKreftKsRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CForskyFeltKBRec, CGenForskyFeltRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CKnutLForskyKBRec, CKnutLForskyRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CKnutKForskyKBRec, CKnutKForskyRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CKnutExtForskyKBRec, CKnutExtForskyRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(COpplLKreftKBRec, COpplLKreftRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(COpplKKreftKBRec, COpplKKreftRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(COpplExtKreftKBRec, COpplExtKreftRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CKsKStivhetRec, CKsStivhetRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CKsKEndKreftRec, CKsEndKreftRec, 510, programId)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CStaBjeBerRec, CKsRecord, 510, programId)

namespace {
constexpr float mega = 1e6f;   // N·mm per kNm
constexpr float kilo = 1e3f;   // N per kN
constexpr float spanStart = 1e20f;
constexpr float sectionStart = 1e19f;
const char* const oneDecimal = "%.1f";
const char* const noDecimals = "%.0f";

// One group of a combination record: its key field and the fields that belong to it, and
// whether it collects the largest (true) or the smallest value.
struct Group {
    int first, count;
    bool largest;
};
constexpr Group sectionGroups[4] = {{2, 3, true}, {5, 3, false}, {8, 3, true}, {11, 3, false}};
constexpr Group supportGroups[4] = {{1, 5, true}, {6, 5, false}, {11, 5, true}, {16, 5, false}};
constexpr Group nodeGroups[4] = {{1, 2, true}, {3, 2, false}, {5, 2, true}, {7, 2, false}};

template <class Rec>
void resetGroups(Rec* record, const Group (&groups)[4], float start)
{
    for (const Group& g : groups)
        for (int i = 0; i < g.count; ++i)
            record->SetFieldFloat(i == 0 ? (g.largest ? -start : start) : 0.0f, g.first + i);
}

// A larger (or smaller) key replaces the group's fields; equal keys keep the first.
template <class Rec>
void mergeGroups(Rec* into, CKsRecord* from, const Group (&groups)[4])
{
    for (const Group& g : groups) {
        const float candidate = from->GetFieldFloat(g.first);
        const float current = into->Value(g.first);
        if (g.largest ? candidate > current : candidate < current)
            for (int i = 0; i < g.count; ++i)
                into->SetFieldFloat(from->GetFieldFloat(g.first + i), g.first + i);
    }
}

// A working combination's groups: a largest group with a if its key is positive, else c; a
// smallest group with c if its key is positive, else a.
template <class Rec>
void addCombination(Rec* into, CKsRecord* from, const Group (&groups)[4], float a, float c)
{
    for (const Group& g : groups) {
        const bool positive = from->GetFieldFloat(g.first) > 0.0f;
        const float factor = g.largest ? (positive ? a : c) : (positive ? c : a);
        for (int i = 0; i < g.count; ++i)
            into->SetFieldFloat(into->Value(g.first + i) + factor * from->GetFieldFloat(g.first + i), g.first + i);
    }
}

void combinationEntryFactors(CEnkKombKsRec* entry, float& a, float& c)
{
    if (entry && entry->GetFieldInt(CEnkKombKsRec::fieldKind) == CEnkKombKsRec::kindVariableBySpan) {
        a = c = 1.0f;
        return;
    }
    const EntryFactors f = FactorsOf(entry);
    a = f.unfavourable;
    c = f.favourable;
}
}

EntryFactors FactorsOf(CEnkKombKsRec* entry)
{
    if (!entry)
        return {};
    const float psi = entry->GetFieldFloat(CEnkKombKsRec::fieldPsi);
    return {static_cast<float>(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMax) * psi),
            static_cast<float>(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMin) * psi)};
}

// Section forces of a load case ------------------------------------------------------------------

void CTLastKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTLastSnittRec::DescribeFields(pDX);
    for (int id = fieldMoment; id <= fieldThird; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, 0, 0, noDecimals);
}

void CTLastKBSnittRec::ResetResult()
{
    for (int id = fieldMoment; id <= fieldThird; ++id)
        SetFieldFloat(0.0f, id);
}

void CTLastKBSnittRec::AddEndActions(const CKsMatrise& E, float x)
{
    SetFieldFloat(static_cast<float>(Value(fieldMoment) + E.At(0, 0) - E.At(0, 1) * x), fieldMoment);
    SetFieldFloat(static_cast<float>(Value(fieldShear) + E.At(0, 1)), fieldShear);
}

void CTLastKBSnittRec::AddContribution(double moment, double shear)
{
    SetFieldFloat(static_cast<float>(Value(fieldMoment) + moment), fieldMoment);
    SetFieldFloat(static_cast<float>(Value(fieldShear) + shear), fieldShear);
}

// Section forces of a combination ----------------------------------------------------------------

void CTKombKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTKombSnittRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nInt, fieldInt, 0);
    for (int id = 2; id <= 15; ++id) {
        const bool moment = id == 2 || id == 5 || id == 9 || id == 12 || id == 14;
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 2)], id, moment ? KsField::negated : 0u, 0, oneDecimal);
    }
}

bool CTKombKBSnittRec::CheckVersion(int& loadFlags)
{
    if (!CTKombSnittRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() <= lastFieldByFieldVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

void CTKombKBSnittRec::ResetResult()
{
    for (int id = 2; id <= 15; ++id)
        SetFieldFloat(0.0f, id);
}

void CTKombKBSnittRec::Add(int id, float value) { SetFieldFloat(Value(id) + value, id); }

bool CTKombKBSnittRec::AccumulateLoadCaseEntry(CTLastSnittRec* source, CEnkKombKsRec* entry, int)
{
    if (!source || !entry)
        return false;
    const EntryFactors f = FactorsOf(entry);
    const float M = source->GetFieldFloat(CTLastKBSnittRec::fieldMoment) / mega;
    const float V = source->GetFieldFloat(CTLastKBSnittRec::fieldShear) / kilo;
    const float T = source->GetFieldFloat(CTLastKBSnittRec::fieldThird) / kilo;
    if (f.favourable > 0) {
        Add(fieldFavourableMoment, f.favourable * M);
        Add(fieldFavourableShear, f.favourable * V);
    }
    // The contribution enters the group it makes more extreme with γmax·ψ, the other with γmin·ψ.
    const int momentUnfavourable = M > 0 ? fieldMaxMoment : fieldMinMoment;
    const int momentFavourable = M > 0 ? fieldMinMoment : fieldMaxMoment;
    Add(momentUnfavourable, f.unfavourable * M);
    Add(momentUnfavourable + 1, f.unfavourable * V);
    Add(momentUnfavourable + 2, f.unfavourable * T);
    if (f.favourable != 0) {
        Add(momentFavourable, f.favourable * M);
        Add(momentFavourable + 1, f.favourable * V);
        Add(momentFavourable + 2, f.favourable * T);
    }
    const int shearUnfavourable = V > 0 ? fieldMaxShear : fieldMinShear;
    const int shearFavourable = V > 0 ? fieldMinShear : fieldMaxShear;
    Add(shearUnfavourable, f.unfavourable * V);
    Add(shearUnfavourable + 1, f.unfavourable * M);
    Add(shearUnfavourable + 2, f.unfavourable * T);
    if (f.favourable != 0) {
        Add(shearFavourable, f.favourable * V);
        Add(shearFavourable + 1, f.favourable * M);
        Add(shearFavourable + 2, f.favourable * T);
    }
    return true;
}

bool CTKombKBSnittRec::AccumulateCombinationEntry(CTKombSnittRec* source, CEnkKombKsRec* entry, int)
{
    if (!source)
        return false;
    float a = 0, c = 0;
    combinationEntryFactors(entry, a, c);
    addCombination(this, source, sectionGroups, a, c);
    if (c > 0) {
        Add(fieldFavourableMoment, c * source->GetFieldFloat(fieldFavourableMoment));
        Add(fieldFavourableShear, c * source->GetFieldFloat(fieldFavourableShear));
    }
    return true;
}

bool CTKombKBSnittRec::AccumulateCombination(CTKombSnittRec* source, float factor, int)
{
    if (!source)
        return false;
    for (int id = 2; id <= 15; ++id)
        Add(id, factor * source->GetFieldFloat(id));
    return true;
}

bool CTKombKBSnittRec::AccumulateLoadCase(CTLastSnittRec* source, int kind, float factor, int)
{
    if (!source || (kind != 0 && kind != 1))
        return false;
    const float M = factor * source->GetFieldFloat(CTLastKBSnittRec::fieldMoment) / mega;
    const float V = factor * source->GetFieldFloat(CTLastKBSnittRec::fieldShear) / kilo;
    const float T = factor * source->GetFieldFloat(CTLastKBSnittRec::fieldThird) / kilo;
    auto add = [&](int key, float k, float a, float b) { Add(key, k), Add(key + 1, a), Add(key + 2, b); };
    for (const Group& g : sectionGroups) {
        const bool moment = g.first == fieldMaxMoment || g.first == fieldMinMoment;
        const float key = moment ? M : V;
        if (kind == 1 && !(g.largest ? key > 0 : key < 0))
            continue;
        if (moment)
            add(g.first, M, V, T);
        else
            add(g.first, V, M, T);
    }
    if (kind == 0) {
        Add(fieldFavourableMoment, M);
        Add(fieldFavourableShear, V);
    }
    return true;
}

// Section-force extremes -------------------------------------------------------------------------

void CTExtrKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTExtrBDSnittRec::DescribeFields(pDX);
    for (int id = 2; id <= 13; ++id) {
        const bool moment = id == 2 || id == 5 || id == 9 || id == 12;
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 2)], id, moment ? KsField::negated : 0u, 0, oneDecimal);
    }
}

void CTExtrKBSnittRec::ResetResult() { resetGroups(this, sectionGroups, spanStart); }

bool CTExtrKBSnittRec::MergeCombination(CTKombSnittRec* combination, int)
{
    if (!combination)
        return false;
    mergeGroups(this, combination, sectionGroups);
    return true;
}

// Section displacements --------------------------------------------------------------------------

void CTverrForskyExtKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CGenForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= 2; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, KsField::negated, 0, oneDecimal);
}

void CTverrForskyExtKBRec::Reset()
{
    Set(1, -sectionStart);
    Set(2, sectionStart);
}

void CTverrForskyExtKBRec::Set(int id, float value) { SetFieldFloat(value, id); }

void CTverrForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CTverrForskyExtKBRec::DescribeFields(pDX);
    for (int id = 3; id <= 9; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, id == 7 ? KsField::negated : 0u, 0,
                      id == 7 ? oneDecimal : nullptr);
}

void CTverrForskyKBRec::Reset()
{
    for (int id : {1, 2, 4, 6, 7, 9})
        Set(id, 0.0f);
}

bool CTverrForskyKBRec::AddByType(float value, int type)
{
    int id = 0;
    switch (type) {
    case 1: id = 1; break;
    case 2: id = 7; break;
    case 3: id = 2; break;
    case -1: id = 4; break;
    case -2: id = 6; break;
    case -3: id = 9; break;
    default: return false;
    }
    Set(id, Value(id) + value);
    return true;
}

int CTverrForskyKBRec::GetSupportCodeWord()
{
    CKsRecord* section = GetParentRecord();
    return SupportCodeWord(dynamic_cast<CStavKsElem*>(section ? section->GetParentRecord() : nullptr));
}

float CTverrForskyKBRec::ReadByType(int type, int flag) const
{
    int id = 0;
    switch (type) {
    case 1: id = flag ? 2 : 1; break;
    case 2: id = 7; break;
    case 3: id = flag ? 1 : 2; break;
    case -1: id = flag ? 9 : 4; break;
    case -2: id = 6; break;
    case -3: id = flag ? 4 : 9; break;
    case 257: id = flag ? 8 : 3; break;
    case 258: id = 5; break;
    case 259: id = flag ? 3 : 8; break;
    default: return 0.0f;
    }
    return Value(id);
}

void CTverrForskyKBRec::ComputeCurvatures(float EI, float M2, float M5, float M14, bool cantilever)
{
    auto curvature = [EI](float M) { return 1000.0f * (1000.0f * M) / EI; };
    Set(cantilever ? 8 : 3, curvature(M2));
    Set(cantilever ? 3 : 8, curvature(M5));
    Set(5, curvature(M14));
}

float CTverrForskyKBRec::SegmentLoad(float& right, float L, float xOwn, float xOther, int state) const
{
    const float e = ReadByType(state + 256, 0) * std::fabs(xOwn - xOther) / 2.0f;
    right = xOwn * e / L;
    return e * (L - xOwn) / L;
}

float CTverrForskyKBRec::ConjugateMoment(float L, float x1, float x2, float x, float left, float right)
{
    if (x <= x1)
        return x * left;
    if (x >= x2)
        return (L - x) * right;
    return 0.0f;
}

// Span forces ------------------------------------------------------------------------------------

void CFeltKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CFeltKreftKsRec::DescribeFields(pDX);
    AddFloatField(pDX, &m_v[0], fieldX, 0, 0, noDecimals);
    for (int id = fieldSpanMoment; id <= fieldRightShear; ++id) {
        const bool negated = id == fieldSpanMoment || id == fieldLeftMoment || id == fieldRightMoment;
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, negated ? KsField::negated : 0u, 0, oneDecimal);
    }
    AddStringField(pDX, &m_marker, fieldMarker, 0);
}

bool CFeltKreftKBRec::ResetResult()
{
    CKsRecord* combination = GetSource();
    const bool calculated = !combination || KsModel::CombinationType(combination) != KsCalcType::notCalculated;
    SetFieldFloat(calculated ? spanStart : 0.0f, fieldSpanMoment);
    m_peak = -spanStart;
    m_previous = 0;
    m_rising = false;
    for (int id : {fieldX, fieldLeftMoment, fieldLeftShear, fieldRightMoment, fieldRightShear})
        SetFieldFloat(0.0f, id);
    return true;
}

bool CFeltKreftKBRec::AddSection(CTKombSnittRec* section, int number, int count, float position, int)
{
    if (!section)
        return false;
    const float h = section->GetFieldFloat(CTKombKBSnittRec::fieldMaxMoment);
    const float d = section->GetFieldFloat(CTKombKBSnittRec::fieldMinMoment);
    const float g = section->GetFieldFloat(CTKombKBSnittRec::fieldMaxShear);
    const float f = section->GetFieldFloat(CTKombKBSnittRec::fieldMinShear);
    if (number == 0) {
        SetFieldFloat(h, fieldLeftMoment);
        SetFieldFloat(g, fieldLeftShear);
        m_rising = false;
    } else if (h > m_previous) {
        m_rising = true;
    } else if (m_rising) {
        // The hogging moment stopped rising: the previous section is a peak inside the span.
        m_peak = std::max(m_peak, m_previous);
        m_rising = false;
    }
    m_previous = h;
    if (d < Value(fieldSpanMoment)) {
        SetFieldFloat(d, fieldSpanMoment);
        SetFieldFloat(position, fieldX);
    }
    if (number == count - 1) {
        SetFieldFloat(h, fieldRightMoment);
        SetFieldFloat(f, fieldRightShear);
        const bool atSupports = h >= m_peak && Value(fieldLeftMoment) >= m_peak;
        SetFieldString(atSupports ? "  " : "**", fieldMarker);
    }
    return true;
}

// Span displacements -----------------------------------------------------------------------------

void CForskyFeltKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CGenForskyFeltRec::DescribeFields(pDX);
    for (int id = 1; id <= 3; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, KsField::negated, 0, oneDecimal);
}

void CForskyFeltKBRec::Reset()
{
    SetFieldFloat(-spanStart, 1);
    SetFieldFloat(spanStart, 2);
    SetFieldFloat(spanStart, 3);
}

void CForskyFeltKBRec::AddSection(const CTverrForskyExtKBRec& q)
{
    SetFieldFloat(std::max({Value(1), q.Value(1), q.Value(2)}), 1);
    SetFieldFloat(std::min(Value(2), q.Value(7)), 2);
    SetFieldFloat(std::min({Value(3), q.Value(2), q.Value(1)}), 3);
}

void CForskyFeltKBRec::AddBetween(float greatest, float leastPermanent, float least)
{
    SetFieldFloat(std::max(Value(1), greatest), 1);
    SetFieldFloat(std::min(Value(2), leastPermanent), 2);
    SetFieldFloat(std::min(Value(3), least), 3);
}

// Node rotations ---------------------------------------------------------------------------------

void CKnutLForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutLForskyRec::DescribeFields(pDX);
    AddFloatField(pDX, &m_v[0], 1, 0);
    AddFloatField(pDX, &m_v[1], 2, KsField::negated);
}

void CKnutLForskyKBRec::ResetResult()
{
    SetFieldFloat(0.0f, 1);
    SetFieldFloat(0.0f, 2);
}

void CKnutLForskyKBRec::SetRotation(float rotation) { SetFieldFloat(rotation, 1); }

void CKnutKForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutKForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= 8; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, 0);
}

void CKnutKForskyKBRec::ResetResult()
{
    for (int id = 1; id <= 8; ++id)
        SetFieldFloat(0.0f, id);
}

bool CKnutKForskyKBRec::AccumulateLoadCaseEntry(CKnutLForskyRec* source, CEnkKombKsRec* entry, int)
{
    if (!source || !entry)
        return false;
    const EntryFactors f = FactorsOf(entry);
    const float theta = source->GetFieldFloat(1), w = source->GetFieldFloat(2);
    auto add = [this](int id, float v) { SetFieldFloat(Value(id) + v, id); };
    const int rotationUnfavourable = theta > 0 ? 1 : 3, rotationFavourable = theta > 0 ? 3 : 1;
    add(rotationUnfavourable, f.unfavourable * theta), add(rotationUnfavourable + 1, f.unfavourable * w);
    if (f.favourable != 0)
        add(rotationFavourable, f.favourable * theta), add(rotationFavourable + 1, f.favourable * w);
    const int displacementUnfavourable = w > 0 ? 5 : 7, displacementFavourable = w > 0 ? 7 : 5;
    add(displacementUnfavourable, f.unfavourable * w), add(displacementUnfavourable + 1, f.unfavourable * theta);
    if (f.favourable != 0)
        add(displacementFavourable, f.favourable * w), add(displacementFavourable + 1, f.favourable * theta);
    return true;
}

bool CKnutKForskyKBRec::AccumulateCombinationEntry(CKnutKForskyRec* source, CEnkKombKsRec* entry, int)
{
    if (!source)
        return false;
    float a = 0, c = 0;
    combinationEntryFactors(entry, a, c);
    addCombination(this, source, nodeGroups, a, c);
    return true;
}

void CKnutExtForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutExtForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= 8; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, 0);
}

void CKnutExtForskyKBRec::ResetResult() { resetGroups(this, nodeGroups, spanStart); }

bool CKnutExtForskyKBRec::MergeCombination(CKnutKForskyRec* combination, int)
{
    if (!combination)
        return false;
    mergeGroups(this, combination, nodeGroups);
    return true;
}

// Support forces ---------------------------------------------------------------------------------

void COpplLKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplLKreftRec::DescribeFields(pDX);
    for (int id = 1; id <= 5; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, id == 2 ? 0u : KsField::negated, 0, noDecimals);
}

void COpplLKreftKBRec::ResetResult()
{
    for (int id = 1; id <= 5; ++id)
        SetFieldFloat(0.0f, id);
}

void COpplLKreftKBRec::AddEndRow(const CKsMatrise& E, int row, float factor, float spring, float below, float above)
{
    const float m = static_cast<float>(factor * E.At(row, 0));
    SetFieldFloat(Value(1) + m, 1);
    SetFieldFloat(static_cast<float>(Value(2) + factor * E.At(row, 1)), 2);
    SetFieldFloat(Value(3) + m * spring, 3);
    SetFieldFloat(Value(4) + m * below, 4);
    SetFieldFloat(Value(5) + m * above, 5);
}

namespace {
bool supportForceField(int id) { return id == 2 || id == 7 || id == 11 || id == 16; }
}

void COpplKKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplKKreftRec::DescribeFields(pDX);
    for (int id = 1; id <= 20; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, supportForceField(id) ? 0u : KsField::negated, 0,
                      oneDecimal);
}

void COpplKKreftKBRec::ResetResult()
{
    for (int id = 1; id <= 20; ++id)
        SetFieldFloat(0.0f, id);
}

bool COpplKKreftKBRec::AccumulateLoadCaseEntry(COpplLKreftRec* source, CEnkKombKsRec* entry, int)
{
    if (!source || !entry)
        return false;
    const EntryFactors f = FactorsOf(entry);
    const float M = source->GetFieldFloat(1) / mega, R = source->GetFieldFloat(2) / kilo;
    const float Ms = source->GetFieldFloat(3) / mega, Mu = source->GetFieldFloat(4) / mega,
                Mo = source->GetFieldFloat(5) / mega;
    auto add = [&, this](int first, float factor, float key, float second) {
        const float values[5] = {key, second, Ms, Mu, Mo};
        for (int i = 0; i < 5; ++i)
            SetFieldFloat(Value(first + i) + factor * values[i], first + i);
    };
    const int momentUnfavourable = M > 0 ? 1 : 6, momentFavourable = M > 0 ? 6 : 1;
    add(momentUnfavourable, f.unfavourable, M, R);
    if (f.favourable != 0)
        add(momentFavourable, f.favourable, M, R);
    const int forceUnfavourable = R > 0 ? 11 : 16, forceFavourable = R > 0 ? 16 : 11;
    add(forceUnfavourable, f.unfavourable, R, M);
    if (f.favourable != 0)
        add(forceFavourable, f.favourable, R, M);
    return true;
}

bool COpplKKreftKBRec::AccumulateCombinationEntry(COpplKKreftRec* source, CEnkKombKsRec* entry, int)
{
    if (!source)
        return false;
    float a = 0, c = 0;
    combinationEntryFactors(entry, a, c);
    addCombination(this, source, supportGroups, a, c);
    return true;
}

void COpplExtKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplExtKreftRec::DescribeFields(pDX);
    for (int id = 1; id <= 20; ++id)
        AddFloatField(pDX, &m_v[static_cast<std::size_t>(id - 1)], id, supportForceField(id) ? 0u : KsField::negated, 0,
                      oneDecimal);
}

void COpplExtKreftKBRec::ResetResult() { resetGroups(this, supportGroups, spanStart); }

bool COpplExtKreftKBRec::MergeCombination(COpplKKreftRec* combination, int)
{
    if (!combination)
        return false;
    mergeGroups(this, combination, supportGroups);
    return true;
}

// Stiffness and end forces -----------------------------------------------------------------------

int CKsKStivhetRec::Compute(float L, float I, float E)
{
    const float d = L / (3.0f * I * E);
    m_F.Resize(2, 2);
    m_F.At(0, 0) = d, m_F.At(0, 1) = -d / 2.0f;
    m_F.At(1, 0) = -d / 2.0f, m_F.At(1, 1) = d;
    return m_F.InvertTridiagonal(m_K);
}

void CKsKStivhetRec::Serialize(KsArchive& ar)
{
    CKsStivhetRec::Serialize(ar);
    m_F.Serialize(ar);
    m_K.Serialize(ar);
}

void CKsKEndKreftRec::ResetResult()
{
    CKsEndKreftRec::ResetResult();
    m_E.Resize(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m_E.At(r, c) = 0.0;
}

void CKsKEndKreftRec::AddForceTable(int columns, const CKsMatrise& table)
{
    if (columns != 3 || table.GetRows() < 2 || table.GetColumns() < 3)
        return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m_E.At(r, c) += table.At(r, c);
}

void CKsKEndKreftRec::Serialize(KsArchive& ar)
{
    CKsResultRefRec::Serialize(ar);
    m_E.Serialize(ar);
    if (ar.IsLoading() && (m_E.GetRows() != 2 || m_E.GetColumns() != 3))
        m_E.Resize(2, 3);
}

}  // namespace lastra
