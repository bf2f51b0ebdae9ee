#pragma once

#include "CombinationViews.h"

// The combinations under the design results: the beam's combination list, except that a row
// picked in the table selects the combination's design results (tree index 2), not its input.
class CKombDimensKBListView : public CKombinasjonerKBListView {
    Q_OBJECT
public:
    static constexpr int designResultsTree = 2;
    explicit CKombDimensKBListView(QWidget* parent = nullptr);
};
