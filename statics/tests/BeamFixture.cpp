/*
 * Builds continuous-beam documents for tests and turns them into text that can be compared.
 * StartBeamDocument must run first, since the BeamModel edits work on the root it returns, which
 * SetUp stores in the fixture. Spans, load cases and combinations are then appended to the root's
 * lists; loads look up their span by index and combination entries point at load cases, so those
 * records have to exist beforehand. The describing functions walk the finished records and write
 * one line for each, and FirstDifferentLine reduces two such texts to the first mismatch.
 */
#include "BeamFixture.h"

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KsMatrise.h"
#include "ResultRecords.h"
#include "StatikkStavKB.h"
#include "KombKsRec.h"
#include "TekNasjonal.h"
#include "ModelFixture.h"
#include "TGeomKsRec.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

CStatBjelkKsRec* StartBeamDocument(CTovDocument& document, CStatBjelkKsRec* root)
{
    // Without a root from the caller a plain one is made; a test that needs a derived root class
    // passes its own instance, which goes through the same steps.
    if (!root)
        root = new CStatBjelkKsRec;
    document.SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    root->ApplyDefaults();
    document.OnNewDocument();
    root->SetModelId(1);
    return root;
}

CKsRecord* AddEntry(CKombKBRec* combination, const BeamEntry& values)
{
    // The list is given null and supplies the new record itself; AddTail returns its position,
    // which GetAt turns into the record to fill.
    CKsRecord* entry = CKsRecordList::GetAt(combination->GetEntries()->AddTail(nullptr));
    entry->SetFieldRecord(values.loadCase, CEnkKombKsRec::fieldLoadCase);
    entry->SetFieldInt(values.kind, CEnkKombKsRec::fieldKind);
    entry->SetFieldFloat(values.gammaMax, CEnkKombKsRec::fieldGammaMax);
    entry->SetFieldFloat(values.gammaMin, CEnkKombKsRec::fieldGammaMin);
    entry->SetFieldFloat(values.psi, CEnkKombKsRec::fieldPsi);
    return entry;
}

double SingleLoadOn(CLastKBRec* loadCase, CKsRecord* span)
{
    CKsRecordList* loads = loadCase->GetLoads();
    // The count is tested first, so record 0 is not asked for on an empty list. Two loads give -1
    // even if both lie on the span.
    if (loads->GetCount() != 1 || loads->GetRecord(0)->GetFieldRecord(CEnkLastKsRec::fieldSpan) != span)
        return -1;
    return loads->GetRecord(0)->GetFieldFloat(CEnkLastKsRec::fieldValue);
}

CStavKsElem* BeamModel::AppendSpan(float length)
{
    auto* span = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(root->GetList(KsList::spans)->AddTail(nullptr)));
    // The length goes through ChangeFieldFloat with the view flags, not a plain SetFieldFloat,
    // because the nodes have to follow the new length.
    span->ChangeFieldFloat(length, viewEdit, nullptr, CStavKsElem::fieldLength);
    return span;
}

void BeamModel::AddSpans(std::initializer_list<float> lengths)
{
    for (float length : lengths)
        AppendSpan(length);
}

CStavKsElem* BeamModel::Span(int i) { return dynamic_cast<CStavKsElem*>(root->GetList(KsList::spans)->GetRecord(i)); }

CKnuteOpplKBElem* BeamModel::Node(int j)
{
    return dynamic_cast<CKnuteOpplKBElem*>(root->GetList(KsList::nodes)->GetRecord(j));
}

void BeamModel::SetSupport(int j, int type)
{
    Node(j)->ChangeFieldInt(type, viewEdit, nullptr, CKnuteOpplKBElem::fieldSupportType);
}

void BeamModel::SetModulus(float modulus)
{
    CKsRecordList* materials = root->GetList(KsList::materials);
    // Only an empty list gets a new material, so repeated calls overwrite the modulus of record 0
    // and do not pile up materials.
    if (materials->GetCount() == 0)
        materials->AddTail(nullptr);
    materials->GetRecord(0)->SetFieldFloat(modulus, CGenMatKsRec::fieldModulus);
}

CKsRecord* BeamModel::AddGeometry()
{
    return CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
}

CKsRecord* BeamModel::AddGeometry(float I, float Iz, float area)
{
    CKsRecord* geometry = AddGeometry();
    geometry->SetFieldFloat(I, CTGeomKsRec::fieldI);
    geometry->SetFieldFloat(Iz, CTGeomKsRec::fieldIz);
    geometry->SetFieldFloat(area, CTGeomKsRec::fieldArea);
    return geometry;
}

CLastKBRec* BeamModel::AddLoadCase()
{
    return dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::loadCases)->AddTail(nullptr)));
}

CLastKBRec* BeamModel::AddLoadCase(const std::string& name)
{
    CLastKBRec* loadCase = AddLoadCase();
    loadCase->SetFieldString(name, CLastKsRec::fieldName);
    return loadCase;
}

CKsRecord* BeamModel::AddLoad(CLastKBRec* loadCase, int kind, int span, float value, float x1, int direction)
{
    CKsRecordList* loads = loadCase->GetLoads();
    // The kind decides which record the list creates, so the record is made explicitly here
    // instead of passing null to AddTail. The span must already be in the beam, as it is looked up
    // by index.
    CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(kind, 0)));
    load->SetFieldRecord(Span(span), CEnkLastKsRec::fieldSpan);
    load->SetFieldFloat(x1, CEnkLastKsRec::fieldX1);
    load->SetFieldFloat(value, CEnkLastKsRec::fieldValue);
    // With 0 the field is not touched and the load keeps the direction it was created with.
    if (direction)
        load->SetFieldInt(direction, CEnkLastKsRec::fieldDirection);
    return load;
}

CKombKBRec* BeamModel::AddCombination(int type, const std::vector<BeamEntry>& entries)
{
    auto* combination =
        dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::combinations)->AddTail(nullptr)));
    combination->SetFieldInt(type, CKombKsRec::fieldType);
    for (const BeamEntry& entry : entries)
        AddEntry(combination, entry);
    return combination;
}

std::string BeamModel::DescribeLists(std::initializer_list<int> lists, std::initializer_list<int> children)
{
    std::ostringstream out;
    for (int listId : lists) {
        CKsRecordList* list = root->GetList(listId);
        out << "list " << listId << ':' << (list ? list->GetCount() : -1) << '\n';
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CKsRecord* record = list->GetRecord(i);
            DescribeRecord(out, record);
            for (int child : children) {
                // The slot may be null, or may hold a null list; either way the child is passed
                // over without a line. Child records follow directly after their parent's line.
                CKsRecordList** slot = record->GetListRef(child);
                for (int j = 0; slot && *slot && j < (*slot)->GetCount(); ++j)
                    DescribeRecord(out, (*slot)->GetRecord(j));
            }
        }
    }
    return out.str();
}

void BeamTest::SetUp() { root = StartBeamDocument(document); }

// Records removed in a test wait for idle time; they go while their document still exists.
void BeamTest::TearDown()
{
    g_DeletedRecords.DeleteAll();
    // The operation mode is global, so it is reset to keep one test's mode from reaching the next.
    g_nOperationMode = ksModeNone;
}

std::vector<CLastKBRec*> AddRandomSpanwiseCases(BeamModel& beam, std::mt19937& rng, int spans, int budget,
                                                const std::function<void(CLastKBRec*, int)>& load)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    static const int categories[] = {TekLoadCategory::office, TekLoadCategory::snow, TekLoadCategory::storage};
    std::vector<CLastKBRec*> cases;
    // The upper bound of 3 matches the size of categories, which is indexed by c; more cases would
    // need more categories.
    const int count = pick(1, 3);
    for (int c = 0; c < count; ++c) {
        CLastKBRec* loadCase = beam.AddLoadCase("Q" + std::to_string(c));
        loadCase->SetFieldInt(categories[c], CLastKBRec::fieldCategory);
        // The first case short-circuits the draw, so it takes no number from rng. Changing the
        // order or number of draws changes the beam a given seed produces.
        loadCase->SetFieldBool(c == 0 || std::bernoulli_distribution(0.5)(rng) ? 1 : 0, CLastKBRec::fieldDominant);
        cases.push_back(loadCase);
        std::vector<int> order(static_cast<std::size_t>(spans));
        for (int i = 0; i < spans; ++i)
            order[static_cast<std::size_t>(i)] = i;
        // Taking the first entries of a shuffled list of span indices keeps a case from loading
        // the same span twice, though different cases may share a span.
        std::shuffle(order.begin(), order.end(), rng);
        // One span is held back for each case still to come. With a budget of 4 and 3 cases, the
        // first may load at most 4 - 2 = 2 spans; if it does, the second gets at most 2 - 1 = 1
        // and the last 1. The floor of 1 gives every case a load, so the total keeps within the
        // budget only when that is at least the number of cases.
        const int loaded = std::min(pick(1, spans), std::max(budget - (count - c - 1), 1));
        budget -= loaded;
        for (int i = 0; i < loaded; ++i)
            load(loadCase, order[static_cast<std::size_t>(i)]);
    }
    return cases;
}

void MakeEntriesSpanwise(CKsRecordList* combinations, const std::vector<CLastKBRec*>& cases)
{
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        auto* combination = dynamic_cast<CKombKsRec*>(combinations->GetRecord(i));
        CKsRecordList* entries = combination ? combination->GetEntries() : nullptr;
        for (int k = 0; entries && k < entries->GetCount(); ++k) {
            CKsRecord* loadCase = entries->GetRecord(k)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase);
            // Cases are matched by pointer, not by content. Only the kind changes; the entry's
            // factors stay as they were.
            if (std::find(cases.begin(), cases.end(), loadCase) != cases.end())
                entries->GetRecord(k)->SetFieldInt(CEnkKombKsRec::kindVariableBySpan, CEnkKombKsRec::fieldKind);
        }
    }
}

namespace {
// Writes the record's own line, then descends into its child lists depth first, extending the path
// at each level.
void describeTree(std::ostringstream& out, CKsRecord* record, const std::string& path)
{
    // Climbs from the target to the root, putting each step in front, so the third record of the
    // root's list 5 becomes "/5:2". This is the same form as the paths that start the lines, so a
    // reference can be found by its text. The root itself gives an empty place, null gives "none",
    // and no memory address enters the output.
    auto where = [](CKsRecord* target) {
        std::string place;
        for (CKsRecord* r = target; r && r->GetOwnerList(); r = r->GetParentRecord()) {
            CKsRecord* parent = r->GetParentRecord();
            const int list = parent ? parent->GetListId(r->GetOwnerList()) : -1;
            place = '/' + std::to_string(list) + ':' + std::to_string(r->GetOwnerList()->IndexOf(r)) + place;
        }
        return target ? place : std::string("none");
    };
    // Nine significant digits are enough to tell any two different floats apart.
    out << std::setprecision(9) << path << ' ' << record->GetRuntimeClass()->className << ':';
    for (int id : record->GetRecordInfo()->GetFieldIds()) {
        switch (record->GetFieldType(id)) {
        case ksTypeFloat: out << ' ' << id << '=' << record->GetFieldFloat(id); break;
        case ksTypeDouble: out << ' ' << id << '=' << record->GetFieldDouble(id); break;
        case ksTypeText: out << ' ' << id << "='" << record->GetFieldString(id) << '\''; break;
        case ksTypeRecord: out << ' ' << id << "=@" << where(record->GetFieldRecord(id)); break;
        // The cast makes the byte print as a number instead of a character.
        case ksTypeByte: out << ' ' << id << '=' << int(record->GetFieldByte(id)); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: out << ' ' << id << '=' << record->GetFieldInt(id); break;
        default: break;
        }
    }
    // The tables the records keep beside their fields.
    auto table = [&](const char* name, CKsMatrise* m) {
        // Table values are doubles and need 17 digits to be told apart. The precision stays set on
        // the stream, so it is put back to 9 for the fields of later records. A null table writes
        // nothing.
        for (int r = 0; m && r < m->GetRows(); ++r)
            for (int c = 0; c < m->GetColumns(); ++c)
                out << ' ' << name << r << c << '=' << std::setprecision(17) << m->At(r, c) << std::setprecision(9);
    };
    if (auto* end = dynamic_cast<CKsEndKreftRec*>(record))
        table("end", end->GetMatrix(CKsEndKreftRec::tableColumns));
    if (auto* stiffness = dynamic_cast<CKsKStivhetRec*>(record)) {
        table("axial", stiffness->GetAxialMatrix());
        table("vertical", stiffness->GetBendingMatrix(2));
        table("horizontal", stiffness->GetBendingMatrix(3));
    }
    out << '\n';
    if (const auto* lists = record->GetChildLists())
        for (CKsRecordList* list : *lists)
            for (int i = 0; i < list->GetCount(); ++i)
                describeTree(out, list->GetRecord(i),
                             path + '/' + std::to_string(record->GetListId(list)) + ':' + std::to_string(i));
}

}  // namespace

std::string DescribeDocumentTree(CKsRecord* root)
{
    std::ostringstream out;
    describeTree(out, root, "");
    return out.str();
}

std::string FirstDifferentLine(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    while (true) {
        // Both streams are read on every pass, before either result is tested, so they stay on the
        // same line number.
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return {};
        // A text that ends early shows as "(end)": lines a, b against a alone give "first: b" and
        // "second: (end)". A newline missing only at the very end is not a difference, as getline
        // returns the same last line.
        if (!moreA || !moreB || lineA != lineB)
            return "first: " + (moreA ? lineA : "(end)") + "\nsecond: " + (moreB ? lineB : "(end)");
    }
}
