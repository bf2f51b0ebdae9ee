/*
 * Maps view class names to factories that build the view under a given parent widget; the result
 * views, result graph, geometry views and print content dialog are registered through functions of
 * their own.
 */
#include "KnuteOpplStlBAlfaView.h"
#include "KombDimensKBListView.h"
#include "KombStlBjAlfaView.h"
#include "KsViewRegistry.h"
#include "MatStalBjAlfaView.h"
#include "SoylOpplSlbjView.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"
#include "StalGeometriKBView.h"
#include "StalBjUtsDial.h"

// Runs from the initialiser of viewsRegistered, normally before main and so before a QApplication
// exists. Only factories may be stored here: constructing a QWidget this early would abort the
// program.
void KsRegisterVertraViews()
{
    KsViewRegistry::Register("CMatStalBjAlfaView", [](QWidget* parent) { return new CMatStalBjAlfaView(parent); });
    KsViewRegistry::Register("CKombStlBjAlfaView", [](QWidget* parent) { return new CKombStlBjAlfaView(parent); });
    KsViewRegistry::Register("CKombDimensKBListView", [](QWidget* parent) { return new CKombDimensKBListView(parent); });
    KsViewRegistry::Register("CSoylOpplSlbjView", [](QWidget* parent) { return new CSoylOpplSlbjView(parent); });
    KsRegisterVertraResultViews();
    KsRegisterVertraResultGraph();
    KsRegisterGeometryViews();
    KsRegisterVertraPrintContentDialog();
    KsViewRegistry::Register("CKnuteOpplStlBAlfaView", [](QWidget* parent) { return new CKnuteOpplStlBAlfaView(parent); });
}
