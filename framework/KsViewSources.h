#pragma once

// Between the data sources and their change views: which sources that have had change views
// still live. A change view that goes lets go of its source only when that is still there; a
// view whose slot was taken by another keeps a pointer to its old source.

class CKsDataSource;

bool KsIsLiveViewSource(const CKsDataSource* source);
