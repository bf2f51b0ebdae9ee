#pragma once

// The views of the user interface by the names the core gives them (KsViewClass): each view
// class registers a factory under its name, the frames make views through it.

#include "KsViewInterfaces.h"

#include <functional>
#include <set>
#include <string>

class QWidget;

using KsViewFactory = std::function<QWidget*(QWidget* parent)>;

namespace KsViewRegistry {
void Register(const std::string& name, KsViewFactory factory);
bool IsRegistered(const KsViewClass& viewClass);
// A new view of the class, or null for a null or unregistered class.
QWidget* Create(const KsViewClass& viewClass, QWidget* parent);
// A program built without some of the layers' views: the names go from the registry and a later
// Register of one of them is ignored, so no path of the program can make one.
void LeaveOut(const std::set<std::string>& names);
}
