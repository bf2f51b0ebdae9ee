#pragma once

// The profile-library and steel layers of the design documents: the lookup of a profile in the
// open profile tables, the commands that make a built-up profile and reopen the built-up table,
// the hook by which a document says whether its profiles are all in the open tables, and the
// texts of the steel checks' warnings. Each layer stands on either document base: the
// product-line document (the cross-section program) or the beam document (the beam programs).

#include "KsDocument.h"
#include "KsRecordList.h"
#include "ProLibApp.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "SteelNeighbours.h"
#include "SteelWarnings.h"

template <class Base>
class TProLibBasisDoc : public Base, public KsProfileCheckingDocument {
public:
    enum Command : int { cmdNewBuiltUpProfile = 26216, cmdOpenBuiltUpTable = 26221 };

    // The first row equal to the profile in the open tables, in the order they were opened.
    CProLibProfil* FindProfileInTables(CProLibProfil* profile)
    {
        return profile ? KsOpenProfileLibraries::FindProfile(profile) : nullptr;
    }
    // False only when tables are open and none holds the profile.
    bool IsProfileInOpenTables(CProLibProfil* profile)
    {
        return KsOpenProfileLibraries::GetAll().empty() || FindProfileInTables(profile) != nullptr;
    }
    // Whether every profile the document uses is in the open tables. The layer answers false;
    // the program's document gives the real check (AreAllCopiesInOpenTables, say).
    bool CheckUsedProfiles() override { return false; }
    // Every copy of the document's profile-copy list is in the open tables.
    bool AreAllCopiesInOpenTables()
    {
        auto* root = dynamic_cast<KsProfileCopyRoot*>(this->GetRootRecord());
        CKsRecordList* copies = root ? root->GetProfileCopies() : nullptr;
        for (int i = 0; copies && i < copies->GetCount(); ++i)
            if (!IsProfileInOpenTables(dynamic_cast<CProLibProfil*>(copies->GetRecord(i))))
                return false;
        return true;
    }
    // A hidden table's frame that is the active one gives way to this document's frame.
    void BringToFront()
    {
        if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
            app->GetHost().BringToFront(this);
    }
    // 26216 "Nytt &oppsveist profil" and 26221 "&Åpne eksisterende profiler".
    bool OnProfileCommand(int command)
    {
        CKsProLibAppCore* app = CKsProLibAppCore::Current();
        if (!app || (command != cmdNewBuiltUpProfile && command != cmdOpenBuiltUpTable))
            return false;
        return app->OnCommand(command);
    }
    bool IsProfileCommandEnabled(int command)
    {
        CKsProLibAppCore* app = CKsProLibAppCore::Current();
        if (command == cmdNewBuiltUpProfile)
            return true;
        return command == cmdOpenBuiltUpTable && app && app->CanOpenLastBuiltUpTable();
    }
};

// The steel layer: the texts of the warning bits the steel checks raise during a design run.
template <class ProLib>
class TStalBasisDoc : public ProLib {
public:
    int GetWarningId(unsigned bit, int index) override
    {
        (void)index;
        return KsSteelWarningId(bit);
    }
};

// On the product-line document (the cross-section program).
using CKsProLibBasisDoc = TProLibBasisDoc<CTovDocument>;
using CKsStalBasisDoc = TStalBasisDoc<CKsProLibBasisDoc>;
