// The host's enumeration values, under the host's own names, so that calls read as the host documents them.
#pragma once

namespace host {

// Reference style
inline constexpr int xlA1 = 1;
inline constexpr int xlR1C1 = -4150;

// SpecialCells types and value kinds
inline constexpr int xlCellTypeConstants = 2;
inline constexpr int xlCellTypeFormulas = -4123;
inline constexpr int xlCellTypeComments = -4144;
inline constexpr int xlCellTypeLastCell = 11;
inline constexpr int xlCellTypeBlanks = 4;
inline constexpr int xlCellTypeVisible = 12;
inline constexpr int xlCellTypeAllFormatConditions = -4172;
inline constexpr int xlCellTypeSameFormatConditions = -4173;
inline constexpr int xlNumbers = 1;
inline constexpr int xlTextValues = 2;
inline constexpr int xlLogical = 4;
inline constexpr int xlErrors = 16;

// Colours and patterns
inline constexpr int xlNone = -4142;
inline constexpr int xlColorIndexNone = -4142;
inline constexpr int xlColorIndexAutomatic = -4105;
inline constexpr int xlAutomatic = -4105;
inline constexpr int xlSolid = 1;
inline constexpr int xlGray50 = -4125;
inline constexpr int xlGray75 = -4126;
inline constexpr int xlGray25 = -4124;
inline constexpr int xlGray16 = 17;
inline constexpr int xlGray8 = 18;
inline constexpr int xlPatternNone = -4142;
inline constexpr int xlPatternSolid = 1;
inline constexpr int xlPatternAutomatic = -4105;
inline constexpr int xlPatternGray50 = -4125;

// Borders
inline constexpr int xlDiagonalDown = 5;
inline constexpr int xlDiagonalUp = 6;
inline constexpr int xlEdgeLeft = 7;
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlEdgeBottom = 9;
inline constexpr int xlEdgeRight = 10;
inline constexpr int xlInsideVertical = 11;
inline constexpr int xlInsideHorizontal = 12;
inline constexpr int xlContinuous = 1;
inline constexpr int xlDash = -4115;
inline constexpr int xlDot = -4118;
inline constexpr int xlDouble = -4119;
inline constexpr int xlLineStyleNone = -4142;
inline constexpr int xlHairline = 1;
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;

// Alignment
inline constexpr int xlGeneral = 1;
inline constexpr int xlLeft = -4131;
inline constexpr int xlCenter = -4108;
inline constexpr int xlRight = -4152;
inline constexpr int xlTop = -4160;
inline constexpr int xlBottom = -4107;
inline constexpr int xlHAlignGeneral = 1;
inline constexpr int xlVAlignBottom = -4107;
inline constexpr int xlJustify = -4130;
inline constexpr int xlDistributed = -4117;
inline constexpr int xlCenterAcrossSelection = 7;
inline constexpr int xlFill = 5;

// Text orientation
inline constexpr int xlHorizontal = -4128;
inline constexpr int xlVertical = -4166;
inline constexpr int xlUpward = -4171;
inline constexpr int xlDownward = -4170;

// Font underline
inline constexpr int xlUnderlineStyleNone = -4142;
inline constexpr int xlUnderlineStyleSingle = 2;
inline constexpr int xlUnderlineStyleDouble = -4119;
inline constexpr int xlUnderlineStyleSingleAccounting = 4;
inline constexpr int xlUnderlineStyleDoubleAccounting = 5;

// Paste
inline constexpr int xlPasteAll = -4104;
inline constexpr int xlPasteAllExceptBorders = 7;
inline constexpr int xlPasteValues = -4163;
inline constexpr int xlPasteFormats = -4122;
inline constexpr int xlPasteFormulas = -4123;
inline constexpr int xlPasteComments = -4144;
inline constexpr int xlPasteSpecialOperationNone = -4142;
inline constexpr int xlCopy = 1;
inline constexpr int xlCut = 2;

// Insert and delete shifts
inline constexpr int xlShiftDown = -4121;
inline constexpr int xlShiftToRight = -4161;
inline constexpr int xlShiftUp = -4162;
inline constexpr int xlShiftToLeft = -4159;

// Sort
inline constexpr int xlAscending = 1;
inline constexpr int xlDescending = 2;
inline constexpr int xlGuess = 0;
inline constexpr int xlYes = 1;
inline constexpr int xlNo = 2;
inline constexpr int xlTopToBottom = 1;
inline constexpr int xlSortColumns = 1;
inline constexpr int xlSortRows = 2;

// AutoFill
inline constexpr int xlFillDefault = 0;
inline constexpr int xlFillCopy = 1;
inline constexpr int xlFillSeries = 2;

// Replace / Find
inline constexpr int xlWhole = 1;
inline constexpr int xlPart = 2;
inline constexpr int xlByRows = 1;
inline constexpr int xlByColumns = 2;

// Sheet visibility
inline constexpr int xlSheetVisible = -1;
inline constexpr int xlSheetHidden = 0;
inline constexpr int xlSheetVeryHidden = 2;

// Conditional formats
inline constexpr int xlCellValue = 1;
inline constexpr int xlExpression = 2;
inline constexpr int xlBetween = 1;
inline constexpr int xlNotBetween = 2;
inline constexpr int xlEqual = 3;
inline constexpr int xlNotEqual = 4;
inline constexpr int xlGreater = 5;
inline constexpr int xlLess = 6;
inline constexpr int xlGreaterEqual = 7;
inline constexpr int xlLessEqual = 8;

// Window states and arrangement
inline constexpr int xlMaximized = -4137;
inline constexpr int xlMinimized = -4140;
inline constexpr int xlNormal = -4143;
inline constexpr int xlArrangeStyleCascade = 7;
inline constexpr int xlArrangeStyleVertical = -4166;
inline constexpr int xlArrangeStyleHorizontal = -4128;
inline constexpr int xlArrangeStyleTiled = 1;

// Formula conversion
inline constexpr int xlAbsolute = 1;
inline constexpr int xlAbsRowRelColumn = 2;
inline constexpr int xlRelRowAbsColumn = 3;
inline constexpr int xlRelative = 4;

// Cancel key
inline constexpr int xlDisabled = 0;
inline constexpr int xlInterrupt = 1;
inline constexpr int xlErrorHandler = 2;

// Built-in dialogs the add-in opens
inline constexpr int xlDialogConditionalFormatting = 583;
inline constexpr int xlDialogFormatNumber = 42;

// Command bars
inline constexpr int msoControlButton = 1;
inline constexpr int msoControlPopup = 10;
inline constexpr int msoButtonAutomatic = 0;
inline constexpr int msoButtonIcon = 1;
inline constexpr int msoButtonCaption = 2;
inline constexpr int msoButtonIconAndCaption = 3;
inline constexpr int msoBarLeft = 0;
inline constexpr int msoBarTop = 1;
inline constexpr int msoBarRight = 2;
inline constexpr int msoBarBottom = 3;
inline constexpr int msoBarFloating = 4;
inline constexpr int msoBarPopup = 5;

// Shapes
inline constexpr int msoShapeRectangle = 1;
inline constexpr int msoTrue = -1;
inline constexpr int msoFalse = 0;
inline constexpr int xlMove = 2;
inline constexpr int xlMoveAndSize = 1;
inline constexpr int xlFreeFloating = 3;
inline constexpr int msoLineSolid = 1;
inline constexpr int msoLineSingle = 1;

// Message boxes (buttons, icons, default button, answers)
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

}  // namespace host
