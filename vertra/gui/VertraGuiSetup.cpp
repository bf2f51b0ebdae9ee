// The program's view classes, registered at start-up; every program and test that links the
// layer takes this as an object file, so no linker drops it.

// In the layer's library; this object file keeps the call in every program.
void KsRegisterVertraViews();

namespace {
[[maybe_unused]] const bool viewsRegistered = (KsRegisterVertraViews(), true);
}
