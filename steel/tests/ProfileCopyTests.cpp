// The design document's own copies of the profiles its geometries use, on both run-record chains:
// the technical one (the cross-section program) and the continuous-beam one (the beam programs).

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsUndo.h"
#include "StalBibKjorKsRec.h"
#include "StalGeomKsRec.h"
#include "StlIProfil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
// A design root of either chain with a list of steel geometries of its own.
#define KS_COPY_TEST_ROOT(Name, Base)                                                            \
    class Name : public Base {                                                                   \
        KS_DECLARE_SERIAL(Name)                                                                  \
        KS_DECLARE_RECORD_INFO()                                                                 \
    public:                                                                                      \
        void CreateSubLists() override                                                           \
        {                                                                                        \
            AddChildList(&geometries);                                                           \
            Base::CreateSubLists();                                                              \
        }                                                                                        \
        CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override    \
        {                                                                                        \
            if (list == &geometries)                                                             \
                return new CStalGeomKsRec;                                                       \
            return Base::CreateListRecord(list, typeValue, fieldId);                             \
        }                                                                                        \
        CKsRecordList geometries;                                                                \
    };
KS_COPY_TEST_ROOT(CCopyTechRoot, CStalBibKjorKsRec)
KS_COPY_TEST_ROOT(CCopyBeamRoot, CStalBibBjelkKjorKsRec)
#undef KS_COPY_TEST_ROOT
KS_IMPLEMENT_SERIAL(CCopyTechRoot, CStalBibKjorKsRec, 520)
KS_IMPLEMENT_SERIAL(CCopyBeamRoot, CStalBibBjelkKjorKsRec, 520)

// Published IPE 200 and IPE 220 (EN 10365), m: h, b, tf, r, tw.
CStlProfil_I* Ipe(const char* name, float h, float b, float tf, float r, float tw)
{
    auto* row = new CStlProfil_I;
    row->SetFieldString(name, CProLibProfil::fieldName);
    const float dims[] = {h, b, tf, r, tw};
    for (int i = 0; i < 5; ++i)
        row->SetFieldFloat(dims[i], CStlProfil_I::fieldH + i);
    return row;
}

template <class Root>
class ProfileCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-profile-copies-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        saved = KsProgramInfo::Running();
        KsProgramInfo::Running().moduleId = 23;
        KsProgramInfo::Running().acceptsModule = nullptr;
        document = NewDocument();
        root = RootOf(*document);
        ipe200.reset(Ipe("IPE 200", 0.200f, 0.100f, 0.0085f, 0.012f, 0.0056f));
        ipe220.reset(Ipe("IPE 220", 0.220f, 0.110f, 0.0092f, 0.012f, 0.0059f));
    }
    void TearDown() override
    {
        document.reset();
        KsProgramInfo::Running() = saved;
        std::filesystem::remove_all(dir);
    }
    static std::unique_ptr<CTovDocument> NewDocument()
    {
        auto d = std::make_unique<CTovDocument>();
        auto* r = new Root;
        d->SetRootRecord(r);
        r->CreateSubLists();
        r->GetRecordInfo();
        r->ApplyDefaults();
        d->OnNewDocument();
        return d;
    }
    static Root* RootOf(CTovDocument& d) { return static_cast<Root*>(d.GetRootRecord()); }
    CStalGeomKsRec* AddGeometry()
    {
        return static_cast<CStalGeomKsRec*>(CKsRecordList::GetAt(root->geometries.AddTail(nullptr)));
    }
    // One user action, as a table edit makes it.
    bool Choose(CStalGeomKsRec* geometry, CProLibProfil* row)
    {
        CKsUndoList* undo = document->GetUndoList();
        undo->BeginAction(27440);
        const bool ok = geometry->SetProfile(row);
        undo->EndAction();
        return ok;
    }
    int CopyCount() { return root->GetProfileCopies()->GetCount(); }

    std::string dir;
    KsProgramInfo saved;
    std::unique_ptr<CTovDocument> document;
    Root* root = nullptr;
    std::unique_ptr<CStlProfil_I> ipe200, ipe220;
};

using Roots = ::testing::Types<CCopyTechRoot, CCopyBeamRoot>;
TYPED_TEST_SUITE(ProfileCopyTest, Roots);
}

// Geometries that choose equal profiles share one copy, of the row's own class; a profile that
// differs from it in one field only gets a copy of its own. Geometries reach the copies through
// the root's interface, whichever chain it stands on.
TYPED_TEST(ProfileCopyTest, EqualProfilesShareACopyAndOneDifferentFieldMakesTwo)
{
    CStalGeomKsRec* first = this->AddGeometry();
    CStalGeomKsRec* second = this->AddGeometry();
    ASSERT_TRUE(this->Choose(first, this->ipe200.get()));
    ASSERT_TRUE(this->Choose(second, this->ipe200.get()));
    EXPECT_EQ(this->CopyCount(), 1);
    ASSERT_NE(first->GetProfile(), nullptr);
    EXPECT_EQ(first->GetProfile(), second->GetProfile());
    EXPECT_NE(first->GetProfile(), this->ipe200.get());
    EXPECT_TRUE(first->GetProfile()->IsKindOf(KS_RUNTIME_CLASS(CStlProfil_I)));
    EXPECT_EQ(first->GetProfile()->GetBackReferenceCount(), 2);

    std::unique_ptr<CStlProfil_I> thicker(Ipe("IPE 200", 0.200f, 0.100f, 0.0090f, 0.012f, 0.0056f));
    ASSERT_TRUE(this->Choose(second, thicker.get()));
    EXPECT_EQ(this->CopyCount(), 2);
    EXPECT_NE(first->GetProfile(), second->GetProfile());
    EXPECT_FLOAT_EQ(second->GetProfile()->GetFieldFloat(CStlProfil_I::fieldH + 2), 0.0090f);
}

// After a geometry's profile is changed, the save drops the copy that nothing uses: the file
// read back holds only the used one, the calculation state is the one shown before the save, the
// document is not modified, and Undo cannot bring back the dropped copy.
TYPED_TEST(ProfileCopyTest, SaveDropsTheOrphanAndKeepsTheCalculationState)
{
    CStalGeomKsRec* geometry = this->AddGeometry();
    ASSERT_TRUE(this->Choose(geometry, this->ipe200.get()));
    ASSERT_TRUE(this->Choose(geometry, this->ipe220.get()));
    ASSERT_EQ(this->CopyCount(), 2) << "the old copy stays while the document is open";
    this->document->SetCalcState(8 | 2);
    const std::string path = this->dir + "/a.ksn";
    ASSERT_TRUE(this->document->OnSaveDocument(path));

    EXPECT_EQ(this->CopyCount(), 1);
    EXPECT_EQ(this->document->GetCalcState(), 8 | 2);
    EXPECT_FALSE(this->document->IsModified());
    EXPECT_FALSE(this->document->CanUndo());
    this->document->OnEditUndo();
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 220");
    ASSERT_NE(geometry->GetProfile(), nullptr);
    EXPECT_EQ(geometry->GetProfile()->GetOwnerList(), this->root->GetProfileCopies());

    auto reread = std::make_unique<CTovDocument>();
    auto* readRoot = new TypeParam;
    reread->SetRootRecord(readRoot);
    readRoot->CreateSubLists();
    ASSERT_TRUE(reread->OnOpenDocument(path));
    ASSERT_EQ(readRoot->GetProfileCopies()->GetCount(), 1);
    auto* copy = dynamic_cast<CStlProfil_I*>(readRoot->GetProfileCopies()->GetRecord(0));
    ASSERT_NE(copy, nullptr) << "the copy comes back with its own class";
    EXPECT_TRUE(copy->IsSameProfile(this->ipe220.get()));
    auto* readGeometry = dynamic_cast<CStalGeomKsRec*>(readRoot->geometries.GetRecord(0));
    ASSERT_NE(readGeometry, nullptr);
    EXPECT_EQ(readGeometry->GetProfile(), copy);
    EXPECT_EQ(reread->GetCalcState(), 8 | 2);
}

// A copy still in use survives any number of saves; a copy nobody ever used goes at the first.
TYPED_TEST(ProfileCopyTest, UsedCopiesSurviveSaving)
{
    CStalGeomKsRec* geometry = this->AddGeometry();
    ASSERT_TRUE(this->Choose(geometry, this->ipe200.get()));
    this->root->FindOrAddProfile(this->ipe220.get());
    const std::string path = this->dir + "/b.ksn";
    ASSERT_TRUE(this->document->OnSaveDocument(path));
    ASSERT_TRUE(this->document->OnSaveDocument(path));
    ASSERT_EQ(this->CopyCount(), 1);
    EXPECT_EQ(this->root->GetProfileCopies()->GetRecord(0), geometry->GetProfile());
}
