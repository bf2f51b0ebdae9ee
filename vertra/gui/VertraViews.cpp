#include "KombStlBjAlfaView.h"
#include "KsViewRegistry.h"
#include "MatStalBjAlfaView.h"
#include "SoylOpplSlbjView.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"
#include "StalGeometriKBView.h"

void KsRegisterVertraViews()
{
    KsViewRegistry::Register("CMatStalBjAlfaView", [](QWidget* parent) { return new CMatStalBjAlfaView(parent); });
    KsViewRegistry::Register("CKombStlBjAlfaView", [](QWidget* parent) { return new CKombStlBjAlfaView(parent); });
    KsViewRegistry::Register("CSoylOpplSlbjView", [](QWidget* parent) { return new CSoylOpplSlbjView(parent); });
    KsRegisterVertraResultViews();
    KsRegisterVertraResultGraph();
    KsRegisterGeometryViews();
}
