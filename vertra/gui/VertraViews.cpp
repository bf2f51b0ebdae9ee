#include "KombStlBjAlfaView.h"
#include "KsViewRegistry.h"
#include "MatStalBjAlfaView.h"
#include "StalGeometriKBView.h"

void KsRegisterVertraViews()
{
    KsViewRegistry::Register("CMatStalBjAlfaView", [](QWidget* parent) { return new CMatStalBjAlfaView(parent); });
    KsViewRegistry::Register("CKombStlBjAlfaView", [](QWidget* parent) { return new CKombStlBjAlfaView(parent); });
    KsRegisterGeometryViews();
}
