#pragma once

// A design document reduced to what the steel material needs: a root record with the material
// list (list 114), warning texts for the material's warning bit, a recording message sink, user
// limits kept in memory, and cross-sections given by their thickness, group, h/b and rolled flag.

#include "KjoringRecord.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "StaalMatEuroRec.h"
#include "StalGeomQuery.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

class CMatTestRoot : public CKjoringRecord {
    KS_DECLARE_SERIAL(CMatTestRoot)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int listMaterial = 114;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecordList m_materials;
    CKsRecordList* m_pMaterials = &m_materials;
};

// Maps the material's warning bit to its text, as the steel document does.
class CMatTestDocument : public CTovDocument {
public:
    static constexpr int thicknessWarningId = 22150;
    int GetWarningId(unsigned bit, int) override
    {
        return bit == CStaalMatKsRec::warnThickness ? thicknessWarningId : 0;
    }
};

// A cross-section: plate thickness in metres, table group (0 I sections, -1 none), h/b, rolled.
struct FakeSection : CStalGeomQuery {
    FakeSection(double thickness = 0.0, int group = -1, double ratio = 0.0, bool rolled = false)
        : thickness(thickness), group(group), ratio(ratio), rolled(rolled)
    {
    }
    double GetMaxThickness() override { return thickness; }
    int GetProfileGroupType() override { return group; }
    double GetHeightToWidthRatio() override { return ratio; }
    bool IsRolled() override { return rolled; }
    double thickness;
    int group;
    double ratio;
    bool rolled;
};

class MemoryLimitStore : public KsUserSettingsStore {
public:
    std::string GetString(const std::string& section, const std::string& key, std::size_t maxChars) override
    {
        auto it = values.find(section + "|" + key);
        return it == values.end() ? std::string() : it->second.substr(0, maxChars);
    }
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override
    {
        values[section + "|" + key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new material appended to the document's material list (defaults applied, attached).
    CStaalMatEuroRec* AddMaterial();
    // Appended with its grade chosen as a user would, in one undo action.
    CStaalMatEuroRec* AddMaterialOfGrade(int grade);
    // A user edit: one named undo action around a checked store with the "after" hook.
    void EditInt(CKsRecord* record, int id, int value);
    void EditFloat(CKsRecord* record, int id, float value);
    CKsUndoList* Undo() { return doc.GetUndoList(); }

    CMatTestDocument doc;
    CMatTestRoot* root = nullptr;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> messageScope;
    MemoryLimitStore limits;
};
