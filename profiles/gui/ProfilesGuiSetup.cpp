// The profile library's views registered under their class names at start-up; every program and
// test that links the layer takes this as an object file, so no linker drops it.

void KsRegisterProfileGraphicViews();
void KsRegisterProfileFormViews();
void KsRegisterProfileDialogs();
void KsRegisterDoubleAngleWindows();

namespace {
[[maybe_unused]] const bool viewsRegistered = (KsRegisterProfileGraphicViews(), KsRegisterProfileFormViews(), KsRegisterProfileDialogs(),
                                                   KsRegisterDoubleAngleWindows(), true);
}
