/*
 * Differs from the base list only in the tree index it passes.
 */
#include "KombDimensKBListView.h"

CKombDimensKBListView::CKombDimensKBListView(QWidget* parent) : CKombinasjonerKBListView(0, parent, designResultsTree) {}
