// The members of the automation double: each host member name, as the host interface headers write it, bound to
// the embedded host's implementation of that member.
#include "automation_double.h"

namespace automation_double {

namespace {

using com::Variant;

// A read-only property, a read-write property with its setter, a method without result and one with a result
// (the names of their parameters last, in order).
#define GET(cls, name, expr)                                                                                           \
    Define(#cls "." #name, {}, [](Call& c) -> Variant {                                                                \
        auto& o = c.Self<host::cls>();                                                                                 \
        (void)o;                                                                                                       \
        return Out(expr);                                                                                              \
    })
#define PROP(cls, name, read)                                                                                          \
    Define(#cls "." #name, {}, [](Call& c) -> Variant {                                                                \
        auto& o = c.Self<host::cls>();                                                                                 \
        if (c.IsPut()) {                                                                                               \
            o.Set##name(read(c.PutValue().Raw()));                                                                     \
            return {};                                                                                                 \
        }                                                                                                              \
        return Out(o.name());                                                                                          \
    })
#define DO(cls, name, stmt, ...)                                                                                       \
    Define(#cls "." #name, {__VA_ARGS__}, [](Call& c) -> Variant {                                                     \
        auto& o = c.Self<host::cls>();                                                                                 \
        stmt;                                                                                                          \
        return {};                                                                                                     \
    })
#define RET(cls, name, expr, ...)                                                                                      \
    Define(#cls "." #name, {__VA_ARGS__}, [](Call& c) -> Variant {                                                     \
        auto& o = c.Self<host::cls>();                                                                                 \
        return Out(expr);                                                                                              \
    })

bool B(const VARIANT& v) { return com::ToBool(v); }
long L(const VARIANT& v) { return com::ToLong(v); }
double D(const VARIANT& v) { return com::ToDouble(v); }
std::string T(const VARIANT& v) { return com::ToText(v); }
host::Value V(const VARIANT& v) { return com::ToValue(v); }

bool IsText(const Call& c, size_t i) { return c.Has(i) && c.Raw(i).vt == VT_BSTR; }
bool IsArray(const VARIANT& v) { return (v.vt & VT_ARRAY) != 0; }

std::vector<host::Ref<host::Range>> Ranges(const Call& c) {
    std::vector<host::Ref<host::Range>> ranges;
    for (size_t i = 0; i < c.Count(); ++i)
        if (c.Has(i)) ranges.push_back(c.Object<host::Range>(i));
    return ranges;
}

void DefineApplication() {
    GET(Application, Version, o.Version());
    GET(Application, Name, o.Name());
    PROP(Application, ScreenUpdating, B);
    PROP(Application, EnableEvents, B);
    PROP(Application, DisplayAlerts, B);
    PROP(Application, Interactive, B);
    PROP(Application, StatusBar, V);
    PROP(Application, DisplayStatusBar, B);
    PROP(Application, CutCopyMode, L);
    PROP(Application, ReferenceStyle, L);
    PROP(Application, SheetsInNewWorkbook, L);
    PROP(Application, EnableCancelKey, L);
    PROP(Application, WindowState, L);
    PROP(Application, Left, D);
    PROP(Application, Top, D);
    PROP(Application, Width, D);
    PROP(Application, Height, D);
    GET(Application, UsableWidth, o.UsableWidth());
    GET(Application, UsableHeight, o.UsableHeight());
    GET(Application, UserName, o.UserName());
    GET(Application, Path, o.Path());
    GET(Application, LibraryPath, o.LibraryPath());
    GET(Application, UserLibraryPath, o.UserLibraryPath());
    GET(Application, PathSeparator, o.PathSeparator());
    GET(Application, OperatingSystem, o.OperatingSystem());
    GET(Application, ActiveWorkbook, o.ActiveWorkbook());
    GET(Application, ActiveSheet, o.ActiveSheet());
    GET(Application, ActiveCell, o.ActiveCell());
    GET(Application, ActiveWindow, o.ActiveWindow());
    GET(Application, Selection, o.Selection());
    GET(Application, Workbooks, o.Workbooks());
    GET(Application, Windows, o.Windows());
    GET(Application, CommandBars, o.CommandBars());
    RET(Application, Dialogs, o.Dialogs(c.Long(0)), "Index");
    GET(Application, AddIns, o.AddIns());
    GET(Application, WorksheetFunction, o.WorksheetFunction());
    RET(Application, Union, o.Union(Ranges(c)));
    RET(Application, Intersect, o.Intersect(Ranges(c)));
    RET(Application, Range, o.Range(c.Text(0)), "Cell1", "Cell2");
    RET(Application, Evaluate, o.Evaluate(c.Text(0)), "Name");
    RET(Application, ConvertFormula,
        o.ConvertFormula(c.Text(0), c.Long(1), c.OptLong(2), c.OptLong(3), c.Object<host::Range>(4)), "Formula",
        "FromReferenceStyle", "ToReferenceStyle", "ToAbsolute", "RelativeTo");
    DO(Application, Goto, o.Goto(c.Object<host::Range>(0), c.Bool(1)), "Reference", "Scroll");
    DO(Application, Calculate, o.Calculate());
    RET(Application, InputBox, o.InputBox({c.Text(0), c.Text(1), c.Text(2), c.OptLong(7)}), "Prompt", "Title",
        "Default", "Left", "Top", "HelpFile", "HelpContextID", "Type");
    RET(Application, GetOpenFilename, o.GetOpenFilename({c.Text(0), c.Long(1, 1), c.Text(2), c.Bool(4)}), "FileFilter",
        "FilterIndex", "Title", "ButtonText", "MultiSelect");
    DO(Application, Quit, o.Quit());

    GET(AddIns, Count, o.Count());
    RET(AddIns, Item, o.Item(c.Text(0)), "Index");
    GET(AddIn, Title, o.Title());
    GET(AddIn, FullName, o.FullName());
    PROP(AddIn, Installed, B);
    RET(Dialog, Show, o.Show());
    RET(WorksheetFunction, CountA, o.CountA(Ranges(c)));
    RET(WorksheetFunction, Max, o.Max(Ranges(c)));
}

void DefineBooksAndSheets() {
    GET(Workbooks, Count, o.Count());
    RET(Workbooks, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index");
    RET(Workbooks, Add, o.Add(), "Template");
    RET(Workbooks, Open, o.Open(c.Text(0), c.OptLong(1), c.OptBool(2)), "Filename", "UpdateLinks", "ReadOnly");

    GET(Workbook, Name, o.Name());
    GET(Workbook, FullName, o.FullName());
    GET(Workbook, Path, o.Path());
    GET(Workbook, Sheets, o.Sheets());
    GET(Workbook, Worksheets, o.Worksheets());
    GET(Workbook, ActiveSheet, o.ActiveSheet());
    GET(Workbook, Names, o.Names());
    GET(Workbook, Windows, o.Windows());
    RET(Workbook, NewWindow, o.NewWindow());
    DO(Workbook, Activate, o.Activate());
    DO(Workbook, Close, o.Close(c.OptBool(0)), "SaveChanges", "Filename", "RouteWorkbook");
    DO(Workbook, Save, o.Save());
    DO(Workbook, SaveAs, o.SaveAs(c.Text(0), c.OptLong(1)), "Filename", "FileFormat");
    DO(Workbook, SaveCopyAs, o.SaveCopyAs(c.Text(0)), "Filename");
    PROP(Workbook, Saved, B);
    GET(Workbook, ReadOnly, o.ReadOnly());

    GET(Sheets, Count, o.Count());
    RET(Sheets, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index");
    RET(Sheets, Add, o.Add(c.Object<host::Worksheet>(0), c.Object<host::Worksheet>(1), c.Long(2, 1)), "Before", "After",
        "Count", "Type");
    DO(Sheets, Copy, o.Copy(), "Before", "After");

    PROP(Worksheet, Name, T);
    GET(Worksheet, Index, o.Index());
    GET(Worksheet, Parent, o.Parent());
    RET(Worksheet, Cells, c.Has(0) ? o.Cells(c.Long(0), c.Long(1)) : o.Cells(), "RowIndex", "ColumnIndex");
    RET(Worksheet, Range,
        IsText(c, 0) ? o.Range(c.Text(0)) : o.Range(c.Object<host::Range>(0), c.Object<host::Range>(1)), "Cell1",
        "Cell2");
    RET(Worksheet, Rows, o.Rows(c.Long(0)), "RowIndex");
    RET(Worksheet, Columns, o.Columns(c.Long(0)), "ColumnIndex");
    GET(Worksheet, UsedRange, o.UsedRange());
    DO(Worksheet, Activate, o.Activate());
    DO(Worksheet, Select, o.Select(c.Bool(0, true)), "Replace");
    DO(Worksheet, Delete, o.Delete());
    DO(Worksheet, Copy, o.Copy(c.Object<host::Worksheet>(0), c.Object<host::Worksheet>(1)), "Before", "After");
    DO(Worksheet, Move, o.Move(c.Object<host::Worksheet>(0), c.Object<host::Worksheet>(1)), "Before", "After");
    PROP(Worksheet, Visible, L);
    GET(Worksheet, ProtectContents, o.ProtectContents());
    DO(Worksheet, Protect, o.Protect(c.Text(0)), "Password");
    DO(Worksheet, Unprotect, o.Unprotect(c.OptText(0)), "Password");
    GET(Worksheet, FilterMode, o.FilterMode());
    DO(Worksheet, ShowAllData, o.ShowAllData());
    GET(Worksheet, Names, o.Names());
    GET(Worksheet, Shapes, o.Shapes());
    DO(Worksheet, Paste, o.Paste(c.Object<host::Range>(0)), "Destination", "Link");
    GET(Worksheet, StandardWidth, o.StandardWidth());
    GET(Worksheet, StandardHeight, o.StandardHeight());

    GET(Names, Count, o.Count());
    RET(Names, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index", "IndexLocal", "RefersTo");
    RET(Names, Add, o.Add(c.Text(0), c.Text(1)), "Name", "RefersTo");
    Define("Name.Name", {}, [](Call& c) -> Variant {
        auto& o = c.Self<host::Name>();
        if (c.IsPut()) {
            o.SetName(com::ToText(c.PutValue().Raw()));
            return {};
        }
        return Out(o.GetName());
    });
    GET(Name, Value, o.Value());
    PROP(Name, RefersTo, T);
    GET(Name, RefersToR1C1, o.RefersToR1C1());
    GET(Name, RefersToRange, o.RefersToRange());
    GET(Name, Visible, o.Visible());
    DO(Name, Delete, o.Delete());
}

void DefineRanges() {
    GET(Range, Worksheet, o.Worksheet());
    // Count of a range reached through Rows or Columns counts its rows or columns.
    GET(Range, Count, o.Count());
    Define("Range.Rows", {},
           [](Call& c) -> Variant { return Wrap(c.Self<host::Range>().Rows(), "Range", "Range.Rows"); });
    Define("Range.Columns", {},
           [](Call& c) -> Variant { return Wrap(c.Self<host::Range>().Columns(), "Range", "Range.Columns"); });
    Define("Range.Rows.Count", {}, [](Call& c) -> Variant { return Out(c.Self<host::Range>().RowsCount()); });
    Define("Range.Columns.Count", {}, [](Call& c) -> Variant { return Out(c.Self<host::Range>().ColumnsCount()); });
    Define("Range.Areas", {}, [](Call& c) -> Variant {
        // The areas as a collection object: a range whose Count and Item are those of its areas.
        return Wrap(c.Target(), "Range", "Range.Areas");
    });
    Define("Range.Areas.Count", {},
           [](Call& c) -> Variant { return Out(static_cast<long>(c.Self<host::Range>().Areas().size())); });
    Define("Range.Areas.Item", {"Index"}, [](Call& c) -> Variant {
        auto areas = c.Self<host::Range>().Areas();
        const long i = c.Long(0);
        if (i < 1 || i > static_cast<long>(areas.size()))
            throw host::Error(host::kErrSubscript, "Subscript out of range");
        return Out(areas[static_cast<size_t>(i - 1)]);
    });
    GET(Range, Row, o.Row());
    GET(Range, Column, o.Column());
    GET(Range, EntireRow, o.EntireRow());
    GET(Range, EntireColumn, o.EntireColumn());
    RET(Range, Cells, o.Cells(c.Long(0), c.Long(1)), "RowIndex", "ColumnIndex");
    RET(Range, Range, o.RangeAt(c.Text(0)), "Cell1", "Cell2");
    RET(Range, Offset, o.Offset(c.Long(0), c.Long(1)), "RowOffset", "ColumnOffset");
    RET(Range, Resize, o.Resize(c.Long(0), c.Long(1)), "RowSize", "ColumnSize");
    RET(
        Range, Address,
        [&] {
            host::AddressOptions a;
            a.row_absolute = c.Bool(0, true);
            a.column_absolute = c.Bool(1, true);
            a.reference_style = static_cast<int>(c.Long(2, 1));
            a.external = c.Bool(3);
            a.relative_to = c.Object<host::Range>(4);
            return o.Address(a);
        }(),
        "RowAbsolute", "ColumnAbsolute", "ReferenceStyle", "External", "RelativeTo");
    GET(Range, MergeArea, o.MergeArea());
    GET(Range, CurrentRegion, o.CurrentRegion());
    // Value and Formula: one value for a single cell, a block for several; a block or a value is written.
    Define("Range.Value", {"RangeValueDataType"}, [](Call& c) -> Variant {
        auto& o = c.Self<host::Range>();
        if (c.IsPut()) {
            if (IsArray(c.PutValue().Raw()))
                o.SetValues(com::ToMatrix(c.PutValue().Raw()));
            else
                o.SetValue(com::ToValue(c.PutValue().Raw()));
            return {};
        }
        return o.Count() == 1 ? Out(o.Value()) : Out(o.Values());
    });
    Define("Range.Formula", {}, [](Call& c) -> Variant {
        auto& o = c.Self<host::Range>();
        if (c.IsPut()) {
            if (IsArray(c.PutValue().Raw()))
                o.SetFormulas(com::ToMatrix(c.PutValue().Raw()));
            else
                o.SetFormula(com::ToText(c.PutValue().Raw()));
            return {};
        }
        return o.Count() == 1 ? Out(o.Formula()) : Out(o.Formulas());
    });
    GET(Range, Text, o.Text());
    PROP(Range, FormulaR1C1, T);
    PROP(Range, FormulaLocal, T);
    GET(Range, HasFormula, o.HasFormula());
    PROP(Range, NumberFormat, T);
    PROP(Range, NumberFormatLocal, T);
    GET(Range, Interior, o.Interior());
    GET(Range, Font, o.Font());
    GET(Range, Borders, o.Borders());
    RET(Range, Characters, o.Characters(c.Long(0, 1), c.OptLong(1)), "Start", "Length");
    PROP(Range, HorizontalAlignment, L);
    PROP(Range, VerticalAlignment, L);
    PROP(Range, WrapText, B);
    PROP(Range, Orientation, L);
    PROP(Range, IndentLevel, L);
    PROP(Range, ShrinkToFit, B);
    PROP(Range, MergeCells, B);
    DO(Range, Merge, o.Merge(), "Across");
    DO(Range, UnMerge, o.UnMerge());
    PROP(Range, ColumnWidth, D);
    PROP(Range, RowHeight, D);
    PROP(Range, Hidden, B);
    GET(Range, Left, o.Left());
    GET(Range, Top, o.Top());
    GET(Range, Width, o.Width());
    GET(Range, Height, o.Height());
    GET(Range, Comment, o.Comment());
    RET(Range, AddComment, o.AddComment(c.Text(0)), "Text");
    DO(Range, ClearComments, o.ClearComments());
    DO(Range, ClearContents, o.ClearContents());
    DO(Range, ClearFormats, o.ClearFormats());
    DO(Range, Clear, o.Clear());
    DO(Range, Select, o.Select());
    DO(Range, Activate, o.Activate());
    RET(Range, SpecialCells, o.SpecialCells(c.Long(0), c.OptLong(1)), "Type", "Value");
    GET(Range, DirectDependents, o.DirectDependents());
    RET(Range, Find, o.Find(c.Text(0), c.Long(3, 2) == 1), "What", "After", "LookIn", "LookAt");
    DO(Range, Copy, o.Copy(c.Object<host::Range>(0)), "Destination");
    DO(Range, Cut, o.Cut(c.Object<host::Range>(0)), "Destination");
    DO(Range, PasteSpecial, o.PasteSpecial(c.Long(0, -4104), c.Long(1, -4142), c.Bool(2), c.Bool(3)), "Paste",
       "Operation", "SkipBlanks", "Transpose");
    DO(
        Range, Sort,
        {
            host::SortOptions s;
            s.key1 = c.Object<host::Range>(0);
            s.order1 = static_cast<int>(c.Long(1, 1));
            s.header = static_cast<int>(c.Long(7, 0));
            s.match_case = c.Bool(9);
            s.orientation = static_cast<int>(c.Long(10, 1));
            o.Sort(s);
        },
        "Key1", "Order1", "Key2", "Type", "Order2", "Key3", "Order3", "Header", "OrderCustom", "MatchCase",
        "Orientation");
    DO(Range, AutoFill, o.AutoFill(c.Object<host::Range>(0), c.Long(1)), "Destination", "Type");
    DO(Range, Insert, o.Insert(c.OptLong(0)), "Shift", "CopyOrigin");
    DO(Range, Delete, o.Delete(c.OptLong(0)), "Shift");
    RET(
        Range, Replace,
        [&] {
            host::ReplaceOptions r;
            r.look_at = static_cast<int>(c.Long(2, 2));
            r.search_order = static_cast<int>(c.Long(3, 1));
            r.match_case = c.Bool(4);
            return o.Replace(c.Text(0), c.Text(1), r);
        }(),
        "What", "Replacement", "LookAt", "SearchOrder", "MatchCase");
    PROP(Range, Name, T);
    GET(Range, FormatConditions, o.FormatConditions());
    GET(Range, DisplayFormat, o.DisplayFormat());
}

void DefineFormats() {
    PROP(Interior, ColorIndex, L);
    PROP(Interior, Pattern, L);
    PROP(Interior, PatternColorIndex, L);
    PROP(Interior, Color, L);
    PROP(Font, Name, T);
    PROP(Font, FontStyle, T);
    PROP(Font, Size, D);
    PROP(Font, Bold, B);
    PROP(Font, Italic, B);
    PROP(Font, Underline, L);
    PROP(Font, Strikethrough, B);
    PROP(Font, ColorIndex, L);
    PROP(Font, Color, L);
    GET(Characters, Text, o.Text());
    GET(Characters, Font, o.Font());
    PROP(Border, LineStyle, L);
    PROP(Border, Weight, L);
    PROP(Border, ColorIndex, L);
    RET(Borders, Item, o.Item(c.Long(0)), "Index");
    PROP(Borders, LineStyle, L);
    PROP(Borders, Weight, L);
    PROP(Borders, ColorIndex, L);

    GET(FormatConditions, Count, o.Count());
    RET(FormatConditions, Item, o.Item(c.Long(0)), "Index");
    RET(FormatConditions, Add, o.Add(c.Long(0), c.OptLong(1), c.Text(2), c.Text(3)), "Type", "Operator", "Formula1",
        "Formula2");
    DO(FormatConditions, Delete, o.Delete());
    GET(FormatCondition, Type, o.Type());
    GET(FormatCondition, Operator, o.Operator());
    GET(FormatCondition, Formula1, o.Formula1());
    GET(FormatCondition, Formula2, o.Formula2());
    DO(FormatCondition, Modify, o.Modify(c.Long(0), c.OptLong(1), c.Text(2), c.Text(3)), "Type", "Operator", "Formula1",
       "Formula2");
    GET(FormatCondition, AppliesTo, o.AppliesTo());
    GET(FormatCondition, Interior, o.Interior());
    GET(FormatCondition, Font, o.Font());
    GET(FormatCondition, Borders, o.Borders());
    GET(FormatCondition, Priority, o.Priority());
    DO(FormatCondition, Delete, o.Delete());
    GET(DisplayFormat, Interior, o.Interior());
    GET(DisplayFormat, Font, o.Font());

    Define("Comment.Text", {"Text", "Start", "Overwrite"}, [](Call& c) -> Variant {
        auto& o = c.Self<host::Comment>();
        if (c.Has(0)) o.SetText(c.Text(0));
        return Out(o.Text());
    });
    Define("Comment.Shape.TextFrame.AutoSize", {}, [](Call& c) -> Variant {
        auto& o = c.Self<host::Comment>();
        if (c.IsPut()) {
            o.SetAutoSize(com::ToBool(c.PutValue().Raw()));
            return {};
        }
        return Out(o.AutoSize());
    });
    PROP(Comment, Visible, B);
    DO(Comment, Delete, o.Delete());
}

void DefineWindows() {
    GET(Window, Caption, o.Caption());
    GET(Window, Index, o.Index());
    GET(Window, Parent, o.Parent());
    DO(Window, Activate, o.Activate());
    DO(Window, Close, o.Close(c.OptBool(0)), "SaveChanges");
    RET(Window, NewWindow, o.NewWindow());
    PROP(Window, WindowState, L);
    PROP(Window, Left, D);
    PROP(Window, Top, D);
    PROP(Window, Width, D);
    PROP(Window, Height, D);
    GET(Window, UsableWidth, o.UsableWidth());
    GET(Window, UsableHeight, o.UsableHeight());
    PROP(Window, Visible, B);
    PROP(Window, Zoom, V);
    PROP(Window, Split, B);
    PROP(Window, SplitRow, L);
    PROP(Window, SplitColumn, L);
    PROP(Window, FreezePanes, B);
    PROP(Window, ScrollRow, L);
    PROP(Window, ScrollColumn, L);
    DO(Window, SmallScroll, o.SmallScroll(c.Long(0), c.Long(1), c.Long(2), c.Long(3)), "Down", "Up", "ToRight",
       "ToLeft");
    PROP(Window, DisplayZeros, B);
    GET(Window, ActiveSheet, o.ActiveSheet());
    GET(Window, ActiveCell, o.ActiveCell());
    GET(Window, Selection, o.Selection());
    GET(Window, VisibleRange, o.VisibleRange());

    GET(Windows, Count, o.Count());
    RET(Windows, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index");
    DO(Windows, Arrange, o.Arrange(c.Long(0, 1), c.Bool(1), c.Bool(2), c.Bool(3)), "ArrangeStyle", "ActiveWorkbook",
       "SyncHorizontal", "SyncVertical");
    DO(Windows, BreakSideBySide, o.BreakSideBySide());
    DO(Windows, CompareSideBySideWith, o.CompareSideBySideWith(c.Text(0)), "WindowName");
}

void DefineCommandBars() {
    GET(CommandBars, Count, o.Count());
    RET(CommandBars, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index");
    RET(CommandBars, Add, o.Add(c.OptText(0), c.OptLong(1), c.OptBool(2), c.OptBool(3)), "Name", "Position", "MenuBar",
        "Temporary");
    GET(CommandBar, Name, o.Name());
    PROP(CommandBar, Left, D);
    PROP(CommandBar, Top, D);
    PROP(CommandBar, Visible, B);
    GET(CommandBar, Position, o.Position());
    GET(CommandBar, Controls, o.Controls());
    DO(CommandBar, Delete, o.Delete());
    DO(CommandBar, ShowPopup, o.ShowPopup(), "x", "y");

    GET(CommandBarControls, Count, o.Count());
    RET(CommandBarControls, Item, IsText(c, 0) ? o.Item(c.Text(0)) : o.Item(c.Long(0)), "Index");
    RET(CommandBarControls, Add, o.Add(c.OptLong(0), c.OptLong(1), c.OptLong(3), c.OptBool(4)), "Type", "Id",
        "Parameter", "Before", "Temporary");
    PROP(CommandBarControl, Caption, T);
    PROP(CommandBarControl, TooltipText, T);
    PROP(CommandBarControl, Style, L);
    GET(CommandBarControl, Type, o.Type());
    GET(CommandBarControl, Id, o.Id());
    GET(CommandBarControl, Index, o.Index());
    PROP(CommandBarControl, Tag, T);
    PROP(CommandBarControl, Visible, B);
    DO(CommandBarControl, Delete, o.Delete());
    GET(CommandBarControl, Controls, o.Controls());
}

}  // namespace

void DefineMembers() {
    DefineApplication();
    DefineBooksAndSheets();
    DefineRanges();
    DefineFormats();
    DefineWindows();
    DefineCommandBars();
}

}  // namespace automation_double
