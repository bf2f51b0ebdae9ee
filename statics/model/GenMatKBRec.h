#pragma once

#include "GenMatKsRec.h"

class KsDataObject;
class KsPrintTables;

// The continuous beam's material (root list 114): the general material, copied and pasted
// whole through its layout.
class CGenMatKBRec : public CGenMatKsRec {
    KS_DECLARE_SERIAL(CGenMatKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool IsCopyable() override { return true; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // The root's input check of the material.
    int GetCalcState() override;
    // Format "TOVW RaraVaver Materialdata": the rows of the material layout.
    KsDataObject* CreateClipboardData() override;
    // Reads the rows into the beam's material; a read error shows the paste message.
    void Paste(KsDataObject* data) override;

    // "Materialdata": the modulus and the density as one numbered group of the material layout
    // bound to the root.
    virtual void Print(KsPrintTables& file);
};
