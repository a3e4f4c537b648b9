// Wrap<T> makes the adapter object for a host object reached through IDispatch (nullptr for Nothing).
// Each adapter source file defines the specialisations of the objects it holds.
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

#include "com/automation/com_ref.h"
#include "host/fwd.h"

namespace host {
class FormatConditions;
}

namespace com {

template <class T> host::Ref<T> Wrap(ComRef<IDispatch> object);

#define QUORLEX_ADAPTER_OBJECTS(X)                                                                                     \
    X(Application)                                                                                                     \
    X(Workbooks)                                                                                                       \
    X(Workbook) X(Sheets) X(Worksheet) X(Range) X(Interior) X(Font) X(Characters) X(Borders) X(Border) X(Names)        \
        X(Name) X(Comment) X(Shapes) X(Shape) X(FormatConditions) X(FormatCondition) X(DisplayFormat) X(Windows)       \
            X(Window) X(CommandBars) X(CommandBar) X(CommandBarControls) X(CommandBarControl) X(Dialog)                \
                X(WorksheetFunction) X(AddIns) X(AddIn)

#define QUORLEX_DECLARE_WRAP(T) template <> host::Ref<host::T> Wrap<host::T>(ComRef<IDispatch> object);
QUORLEX_ADAPTER_OBJECTS(QUORLEX_DECLARE_WRAP)
#undef QUORLEX_DECLARE_WRAP

// Defines Wrap<host::T> for the adapter class C.
#define QUORLEX_DEFINE_WRAP(T, C)                                                                                      \
    template <> host::Ref<host::T> Wrap<host::T>(ComRef<IDispatch> object) {                                           \
        return object ? std::make_shared<C>(std::move(object)) : nullptr;                                              \
    }

}  // namespace com
