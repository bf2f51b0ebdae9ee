#pragma once

// The application of the continuous-beam program: the profile-library and steel layers on the
// beam layer, so that the program hosts profile tables (".spr") beside its beam documents. The
// steel layer's colour table replaces the beam's, which it extends.

#include "BjelkeApp.h"
#include "ProLibWinApp.h"

#include <memory>

using CVertraApp = TStalWinApp<TProLibWinApp<CBeamFamilyApp>>;

// The program's application, made but not started.
std::unique_ptr<CTovWinApp> KsMakeVertraApp(const KsFamilyProgram& program);
