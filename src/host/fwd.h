// Forward declarations of the host's objects and the handle type that reaches them.
#pragma once

#include <memory>

#include "host/error.h"

namespace host {

// A handle to a host object. Handles are copied freely; the object stays reachable while any handle lives,
// and an object the host has since removed (a deleted sheet, a closed book) answers every call with an error.
template <class T> using Ref = std::shared_ptr<T>;

class Application;
class Workbooks;
class Workbook;
class Sheets;
class Worksheet;
class Range;
class Interior;
class Font;
class Characters;
class Borders;
class Border;
class Names;
class Name;
class Comment;
class Shapes;
class Shape;
class FormatConditions;
class FormatCondition;
class DisplayFormat;
class Windows;
class Window;
class CommandBars;
class CommandBar;
class CommandBarControls;
class CommandBarControl;
class Dialogs;
class Dialog;
class WorksheetFunction;
class AddIns;
class AddIn;
class Platform;

}  // namespace host

// Body of a member that an implementation does not offer: the host's "object doesn't support" error.
#define HOST_UNSUPPORTED(member)                                                                                       \
    { throw ::host::Unsupported(member); }
