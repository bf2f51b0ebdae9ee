#pragma once

// String ids of the draw views' texts (DrawTexts.inc; 27440 "Sett inn" is the framework's).
namespace KsDrawText {
constexpr int graphicEdit = 27426;        // undo action of one press-drag-release
constexpr int differentKinds = 27427;
constexpr int noProperties = 27428;
constexpr int insert = 27440;
constexpr int deleteSelection = 27442;    // undo action and menu item
constexpr int properties = 27443;
constexpr int options = 27444;
constexpr int colours = 27445;
}
