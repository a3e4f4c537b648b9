#include "sim/app/dialogs.h"

#include <cstdlib>

#include "host/constants.h"
#include "host/error.h"
#include "host/range.h"
#include "host/text.h"

namespace sim {

namespace {

class BuiltInDialog : public host::Dialog {
public:
    BuiltInDialog(long id, User& user, std::function<host::Ref<host::Application>()> app)
        : id_(id), user_(user), app_(std::move(app)) {}

    bool Show() override {
        auto answer = user_.AskDialog(HostDialogs::DialogTitle(id_));
        if (!answer) return false;
        // The number-format dialog applies the chosen format to the selected cells.
        if (id_ == host::xlDialogFormatNumber && !answer->empty()) {
            auto app = app_ ? app_() : nullptr;
            auto selection = app ? app->Selection() : nullptr;
            if (!selection) throw host::MethodFailed("Show method of Dialog class failed");
            selection->SetNumberFormat(*answer);
        }
        return true;
    }

private:
    long id_;
    User& user_;
    std::function<host::Ref<host::Application>()> app_;
};

}  // namespace

std::string HostDialogs::DialogTitle(long id) {
    switch (id) {
    case host::xlDialogConditionalFormatting:
        return "条件付き書式の設定";
    case host::xlDialogFormatNumber:
        return "セルの書式設定";
    default:
        return "ダイアログ " + host::text::IntegerText(id);
    }
}

host::Value HostDialogs::InputBox(const host::InputBoxOptions& options) {
    std::string title = options.title.empty() ? "入力" : options.title;
    auto answer = user_.AskInput(title, options.prompt, options.default_text);
    if (!answer) return false;
    long type = options.type.value_or(2);
    switch (type) {
    case 0: {
        if (answer->empty() || (*answer)[0] != '=') return *answer;
        auto app = app_ ? app_() : nullptr;
        try {
            if (app) return app->ConvertFormula(*answer, host::xlA1, host::xlR1C1);
        } catch (const host::Error&) {
            // Not a formula the host can read: handed back as typed.
        }
        return *answer;
    }
    case 1: {
        char* end = nullptr;
        double n = std::strtod(answer->c_str(), &end);
        if (answer->empty() || *end != '\0')
            user_.Fail("the input box \"" + title + "\" wants a number, not \"" + *answer + "\"");
        return n;
    }
    case 4: {
        if (host::text::EqualsIgnoreCase(*answer, "TRUE")) return true;
        if (host::text::EqualsIgnoreCase(*answer, "FALSE")) return false;
        user_.Fail("the input box \"" + title + "\" wants TRUE or FALSE, not \"" + *answer + "\"");
    }
    default:
        return *answer;
    }
}

host::Value HostDialogs::GetOpenFilename(const host::OpenFilenameOptions& options) {
    auto answer = user_.AskFile(options.title.empty() ? "ファイルを開く" : options.title, options.file_filter);
    if (!answer) return std::string("False");
    return *answer;
}

host::Ref<host::Dialog> HostDialogs::Dialog(long id) { return std::make_shared<BuiltInDialog>(id, user_, app_); }

}  // namespace sim
