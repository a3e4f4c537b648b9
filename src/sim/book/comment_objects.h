// The embedded host's Comment: a handle onto the comment of one cell.
#pragma once

#include <memory>

#include "host/drawing.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

class SimComment : public host::Comment {
public:
    SimComment(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell)
        : services_(std::move(services)), sheet_(std::move(sheet)), cell_(cell) {}

    std::string Text() override;
    void SetText(const std::string& text) override;
    bool AutoSize() override;
    void SetAutoSize(bool on) override;
    bool Visible() override;
    void SetVisible(bool on) override;
    void Delete() override;

private:
    // The comment after checking that the sheet and the comment still exist.
    CommentData& Data() const;
    // The same, for a change: a protected sheet refuses it.
    CommentData& Editable(const char* member) const;

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    CellPos cell_;
};

// Raises 1004 when the sheet is protected: its comments cannot change.
void CheckCommentsEditable(const SheetData& sheet, const char* member);

}  // namespace sim
