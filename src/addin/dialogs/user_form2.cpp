#include "addin/dialogs/user_form2.h"

#include <vector>

#include "addin/dialogs/environment_report.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/platform.h"
#include "host/text.h"
#include "host/value.h"

namespace addin {

using host::ControlType;

namespace {

constexpr const char* kDropHint = " ↓ドラッグ＆ドロップ";
constexpr const char* kBook1Heading = "　　【１-[Book] 】";
constexpr const char* kBook2Heading = "　　【２-[Book] 】";
// System colours of the form designer: the menu background and the button face.
constexpr long kMenuColor = 0x80000004;
constexpr long kButtonFaceColor = 0x8000000F;

// The host's file dialog answers the text "False" (or the logical False) when the user cancels.
std::string AnswerText(const host::Value& answer) {
    if (answer.IsLogical()) return answer.Logical() ? "True" : "False";
    if (answer.IsText()) return answer.Text();
    return {};
}

}  // namespace

UserForm2::UserForm2(Context& ctx)
    : host::UserForm("UserForm2", 316.5, 124.5),
      Label3(AddControl("Label3", ControlType::Label, " ↓ﾄﾞﾗｯｸﾞ&ﾄﾞﾛｯﾌﾟ", 6, 0, 74, 15)),
      Label1(AddControl("Label1", ControlType::Label, "<↓参照>", 80, 0, 42, 15)),
      Label2(AddControl("Label2", ControlType::Label, "<↓", 122, 6, 20, 12)),
      Label9(AddControl("Label9", ControlType::Label, "- クリア -", 142, 6, 36, 12)),
      Label5(AddControl("Label5", ControlType::Label, "↓>", 178, 6, 20, 12)),
      Label6(AddControl("Label6", ControlType::Label, " ↓ﾄﾞﾗｯｸﾞ&ﾄﾞﾛｯﾌﾟ", 198, 0, 74, 15)),
      Label4(AddControl("Label4", ControlType::Label, "<↓参照>", 272, 0, 42, 15)),
      Label7(AddControl("Label7", ControlType::Label, "ヘルプ", 240, 78, 36, 12)),
      Frame1(AddControl("Frame1", ControlType::Frame, "[ ﾏ-ｷﾝｸﾞ 先 ]", 6, 54, 80, 66)),
      Frame2(AddControl("Frame2", ControlType::Frame, "[ 比較 方向 ]", 162, 54, 72, 48)),
      Frame3(AddControl("Frame3", ControlType::Frame, "　[ 比較 ]", 90, 54, 68, 66)),
      TextBox1(AddControl("TextBox1", ControlType::TextBox, "", 6, 18, 150, 33)),
      TextBox2(AddControl("TextBox2", ControlType::TextBox, "", 162, 18, 150, 33)),
      Label8(AddControl("Label8", ControlType::Label, "【 実行 】", 240, 102, 66, 15)),
      CheckBox1(AddControl("CheckBox1", ControlType::CheckBox, "同名ｼｰﾄ比較", 240, 54, 69, 18)),
      Label11(AddControl("Label11", ControlType::Label, " ●差異ﾚﾎﾟｰﾄ作成", 162, 106, 78, 12)),
      Label12(AddControl("Label12", ControlType::Label, "K", 288, 76, 16, 18)),
      OptionButton1(AddControl("OptionButton1", ControlType::OptionButton, "ﾀﾞｲﾚｸﾄ-Book", 0, 6, 76, 15, "Frame1")),
      OptionButton2(AddControl("OptionButton2", ControlType::OptionButton, "Copy-Book", 0, 24, 76, 15, "Frame1")),
      Label10(AddControl("Label10", ControlType::Label, " ● ﾘｱﾙﾀｲﾑﾏｰｷﾝｸﾞ", 0, 44, 80, 15, "Frame1")),
      OptionButton3(AddControl("OptionButton3", ControlType::OptionButton, "双方向比較", 0, 6, 68, 15, "Frame2")),
      OptionButton4(AddControl("OptionButton4", ControlType::OptionButton, "一方向比較", 0, 24, 68, 15, "Frame2")),
      OptionButton5(AddControl("OptionButton5", ControlType::OptionButton, "（値） only", 0, 6, 63, 15, "Frame3")),
      OptionButton6(AddControl("OptionButton6", ControlType::OptionButton, "（式 & 値）", 0, 24, 63, 15, "Frame3")),
      OptionButton7(AddControl("OptionButton7", ControlType::OptionButton, "（式） only", 0, 42, 63, 15, "Frame3")),
      ctx_(ctx) {
    Label7.SetBackColor(kMenuColor);
    Label8.SetFontSize(12);
    Label8.SetBorderStyle(1);
    Label8.SetBackColor(kMenuColor);
    // Information only: shown greyed.
    Label10.SetEnabled(false);
    Label11.SetEnabled(false);
    // The environment report's spot does not show: its text has the colour of the background.
    Label12.SetForeColor(kButtonFaceColor);
}

std::string BookDialogTitle(std::int16_t mode) {
    switch (mode) {
    case 6:
        return "[ZVK] ﾘｱﾙﾀｲﾑﾏｰｷﾝｸﾞ (Book間)";
    case 7:
        return "[ZVK] 確定ﾏｰｷﾝｸﾞ (Book間)";
    case 8:
        return "[ZVK] ﾃｽﾄﾏｰｷﾝｸﾞ (CopyBook間)";
    case 9:
        return "[ZVK] 差異レポート作成 (Book間)";
    default:
        return {};
    }
}

void UserForm2::ApplyModePreset(std::int16_t mode) {
    if (mode < 6 || mode > 9) return;
    SetTag(BookDialogTitle(mode));
    Label10.SetCaption(mode == 6 ? "● ﾘｱﾙﾀｲﾑﾏｰｷﾝｸﾞ" : "● 確定ﾏｰｷﾝｸﾞ");

    // The marking target follows from the mode: the books themselves (6, 7) or copies (8, 9).
    (mode <= 7 ? OptionButton1 : OptionButton2).SetValue(true);
    OptionButton1.SetEnabled(false);
    OptionButton2.SetEnabled(false);
    Frame1.SetEnabled(false);

    // Live marks compare values only.
    OptionButton5.SetValue(true);
    const bool kinds = mode != 6;
    if (!kinds) {
        OptionButton5.SetEnabled(false);
        OptionButton6.SetEnabled(false);
        OptionButton7.SetEnabled(false);
    }
    Frame3.SetEnabled(kinds);

    // Copies are marked on both sides.
    OptionButton3.SetValue(true);
    const bool direction = mode <= 7;
    if (!direction) {
        OptionButton3.SetEnabled(false);
        OptionButton4.SetEnabled(false);
    }
    Frame2.SetEnabled(direction);
}

void UserForm2::Initialize() {
    const auto& slots = ctx_.state.slots;
    Quietly([&] { TextBox1.SetText(slots.Get(slot::kStartFullName)); });
    Quietly([&] {
        const std::string& partner = slots.Get(slot::kPartnerFullName);
        TextBox2.SetText(partner != slots.Get(slot::kStartFullName) ? partner : "");
    });
    Quietly([&] { RefreshDropLabels(); });
    Quietly([&] { OptionButton1.SetValue(true); });
    Quietly([&] { OptionButton3.SetValue(true); });
    Quietly([&] { OptionButton5.SetValue(true); });
    ctx_.state.BookDialogDone = kFalse;
    ctx_.state.BookDialogCancelled = kFalse;
    Quietly([&] { Repaint(); });
}

void UserForm2::Activate() {
    if (!drop_hook_) {
        auto hook = std::make_shared<FileDropHook>(ctx_);
        drop_hook_ = hook;
        hook->Initialize(*this);
    }
    while (ctx_.state.BookDialogDone != kTrue && ctx_.state.BookDialogCancelled != kTrue) {
        if (!Quietly([&] { ctx_.platform->DoEvents(); })) break;
    }
}

void UserForm2::RemoveDropHook() {
    if (drop_hook_) drop_hook_->Terminate();
    drop_hook_.reset();
}

void UserForm2::QueryClose(bool& cancel, int close_mode) {
    (void)cancel;
    RemoveDropHook();
    if (close_mode == host::vbFormControlMenu) {
        ctx_.state.BookDialogDone = kTrue;
        ctx_.state.BookDialogCancelled = kTrue;
    }
}

void UserForm2::Click(host::FormControl& control) {
    if (&control == &Label1) {
        Browse(TextBox1);
    } else if (&control == &Label4) {
        Browse(TextBox2);
    } else if (&control == &Label2) {
        TextBox1.SetText("");
        RefreshDropLabels();
    } else if (&control == &Label5) {
        TextBox2.SetText("");
        RefreshDropLabels();
    } else if (&control == &Label9) {
        TextBox1.SetText("");
        TextBox2.SetText("");
        RefreshDropLabels();
    } else if (&control == &Label7) {
        ShowHelp();
    } else if (&control == &Label8) {
        Run();
    } else if (&control == &Label12) {
        ShowEnvironmentReport(ctx_);
    }
    // The option buttons do nothing until Run reads them.
}

void UserForm2::DropFile(const std::string& path) {
    if (!drop_hook_ || !drop_hook_->Installed()) return;
    Quietly([&] {
        if (TextBox1.Text().empty())
            TextBox1.SetText(path);
        else if (TextBox2.Text().empty())
            TextBox2.SetText(path);
    });
    Quietly([&] { RefreshDropLabels(); });
}

void UserForm2::RefreshDropLabels() {
    const bool first = !TextBox1.Text().empty();
    const bool second = !TextBox2.Text().empty();
    Label3.SetCaption(first ? kBook1Heading : kDropHint);
    Label3.SetEnabled(!first);
    Label6.SetCaption(first && !second ? kDropHint : kBook2Heading);
    Label6.SetEnabled(first && !second);
}

void UserForm2::Browse(host::FormControl& box) {
    Quietly([&] { box.SetText(""); });
    Quietly([&] { box.SetText(AnswerText(ctx_.xlApp->GetOpenFilename({}))); });
    Quietly([&] {
        if (host::text::ToUpper(box.Text()) == "FALSE") box.SetText("");
    });
    Quietly([&] { RefreshDropLabels(); });
}

void UserForm2::Run() {
    auto& slots = ctx_.state.slots;
    slots.Set(slot::kStartFullName, TextBox1.Text());
    slots.Set(slot::kStartFileName, FileNamePart(ctx_, slots.Get(slot::kStartFullName)));
    slots.Set(slot::kPartnerFullName, TextBox2.Text());
    slots.Set(slot::kPartnerFileName, FileNamePart(ctx_, slots.Get(slot::kPartnerFullName)));
    slots.Set(slot::kMarkTarget, OptionButton1.Value() ? "0" : "1");
    slots.Set(slot::kDirection, OptionButton3.Value() ? "0" : "1");
    slots.Set(slot::kCompareKind, OptionButton5.Value() ? "0" : OptionButton6.Value() ? "1" : "2");
    slots.Set(slot::kFixedOrReport, "1");
    slots.Set(slot::kPairByName, CheckBox1.Value() ? "1" : "0");
    ctx_.state.BookDialogCancelled = kFalse;
    ctx_.state.BookDialogDone = kTrue;
    RemoveDropHook();
    Quietly([&] { Unload(); });
}

void UserForm2::ShowHelp() {
    const std::string& mode = ctx_.state.slots.Get(slot::kModeCode);
    std::string header;
    if (mode == "6")
        header = "【３】 [ リアルタイム ] ＢＯＯＫ間マーキング ";
    else if (mode == "7")
        header = "【７】 [ 確定 ] ＢＯＯＫ間マーキング ";
    else if (mode == "9")
        header = "【４】 [ 差異レポート作成 Only ] ＢＯＯＫ間マーキング ";
    else if (mode == "8")
        header = "【＊】 [ テストマーキング ] ＢＯＯＫ間マーキング ";
    const std::string rule(66, '-');
    const std::vector<std::string> lines = {
        header,
        std::string(44, '='),
        "",
        "●値比較 ： ２つのブックの各シートを「値」で比較します　",
        "○式と値比較 ： ２つのブックの各シートを「式を文字列化」して比較します　",
        "○式 ： ２つのブックの各シートの式セルのみを「式を文字列化」して比較します　",
        rule,
        "",
        "●双方向比較 ： ２つのブックの各シートを比較して＜双方向＞でマーキングします　",
        "○一方向比較  ：２つのブックの各シートを比較して＜一方向＞でマーキングします　",
        rule,
        "",
        "●同名シート ： ２つのブックの同名シートを比較してマーキングします　",
        "○同名シート ： ２つのブックの各シートを 【並び順】 に比較してマーキングします　",
        rule,
        "",
        "[注意] 非表示シートは比較対象外とします 　",
        "[注意] 保護されているシートはマーキングできません （保護解除してください）　",
        rule,
    };
    Quietly([&] { ctx_.platform->MsgBox({JoinLines(lines), host::vbOKOnly, "[ZVK] ２ブック比較の設定 "}); });
}

void ShowBookDialog(Context& ctx, std::int16_t mode) {
    // A dialog that cannot be shown must not leave the answer of an earlier one behind.
    ctx.state.BookDialogDone = kFalse;
    ctx.state.BookDialogCancelled = kFalse;
    auto form = std::make_shared<UserForm2>(ctx);
    if (!Quietly([&] { ctx.platform->Forms().Load(form); })) return;
    Quietly([&] { form->ApplyModePreset(mode); });
    ctx.state.slots.Set(slot::kModeCode, std::to_string(mode));
    Quietly([&] { form->Show(true); });
    // A form that is still loaded after its modal show (a runtime that returned early) is closed as by code.
    if (form->Loaded()) Quietly([&] { form->Unload(); });
}

}  // namespace addin
