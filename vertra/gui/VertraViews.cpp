#include "KnuteOpplStlBAlfaView.h"
#include "KombStlBjAlfaView.h"
#include "KsViewRegistry.h"
#include "MatStalBjAlfaView.h"
#include "StalBjUtsDial.h"

void KsRegisterVertraViews()
{
    KsViewRegistry::Register("CMatStalBjAlfaView", [](QWidget* parent) { return new CMatStalBjAlfaView(parent); });
    KsViewRegistry::Register("CKombStlBjAlfaView", [](QWidget* parent) { return new CKombStlBjAlfaView(parent); });
    KsRegisterVertraPrintContentDialog();
    KsViewRegistry::Register("CKnuteOpplStlBAlfaView", [](QWidget* parent) { return new CKnuteOpplStlBAlfaView(parent); });
}
