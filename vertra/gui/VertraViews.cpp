#include "KombStlBjAlfaView.h"
#include "KsViewRegistry.h"
#include "MatStalBjAlfaView.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"

void KsRegisterVertraViews()
{
    KsViewRegistry::Register("CMatStalBjAlfaView", [](QWidget* parent) { return new CMatStalBjAlfaView(parent); });
    KsViewRegistry::Register("CKombStlBjAlfaView", [](QWidget* parent) { return new CKombStlBjAlfaView(parent); });
    KsRegisterVertraResultViews();
    KsRegisterVertraResultGraph();
}
