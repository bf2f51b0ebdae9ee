// The input layer joins the framework's dialogs and the form data's factory at start-up and
// registers its own views; every program and test that links the layer takes this as an object
// file, so no linker drops it.
#include "KsDialogForm.h"
#include "KsFormView.h"
#include "KsViewRegistry.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    CKsDialogForm::Install();
    KsViewRegistry::Register("CKsEmptyView", [](QWidget* parent) { return new CKsEmptyView(parent); });
    return true;
}();
}
