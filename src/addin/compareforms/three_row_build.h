// The stages of one three-row build and the workbooks it works with. Internal to the builder: the collecting
// and marking stages live in three_row_build.cpp, the border template in three_row_template.cpp.
#pragma once

#include <string>

#include "addin/shell/context.h"
#include "addin/shell/guard.h"
#include "host/range.h"

namespace addin {

class ThreeRowBuild {
public:
    explicit ThreeRowBuild(Context& ctx);
    // "NG" or the empty text, as BuildThreeRowSheet answers.
    std::string Run();

private:
    // Collecting both sources (three_row_build.cpp).
    bool CopyStart();
    bool CopyPartner();
    bool SizesAccepted();
    void CollectPartner();
    void CollectStart();
    void InterleaveTriples();
    // The border template (three_row_template.cpp): false when the formats could not be carried over.
    bool MakeBorderTemplate();
    void MakeCleanCopy();
    void FrameTriples();
    // Filling and marking the result (three_row_build.cpp).
    void Fill();
    void Mark();
    void Finish();

    // The source range from A1 to row R, column C of a sheet.
    host::Ref<host::Range> SourceBlock(const host::Ref<host::Worksheet>& sheet);
    // Copies a source block's values and comments onto the interleave sheet, first_row rows down.
    void CollectBlock(const host::Ref<host::Worksheet>& source, long first_row);
    void CloseBook(host::Ref<host::Workbook>& book);
    void EndCutCopy();
    // Abandons the run before the fill: the copies are closed and the start sheet is active again.
    void Abandon();
    void Progress(long percent);

    Context& ctx_;
    ErrorState err_;

    host::Ref<host::Workbook> start_book_;
    host::Ref<host::Worksheet> start_sheet_;
    // The start copy; the border template is made from it (or from a copy of it), and the template (or its
    // clean copy) becomes the result.
    host::Ref<host::Workbook> result_book_;
    host::Ref<host::Worksheet> result_sheet_;
    host::Ref<host::Workbook> partner_copy_;  // holds the scratch and interleave sheets
    host::Ref<host::Worksheet> partner_copy_sheet_;
    host::Ref<host::Worksheet> scratch_;
    host::Ref<host::Worksheet> interleave_;

    long rows_ = 1;     // R: rows per source
    long columns_ = 1;  // C
    long last_start_row_ = 0;
    long last_start_column_ = 0;
};

}  // namespace addin
