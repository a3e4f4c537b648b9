// User forms: the add-in's dialogs are plain classes derived from UserForm that declare their controls and
// handle their events; a forms runtime of the host shows them, lets the user act on them and raises the events.
//
// A form's life: the add-in constructs it (the design: controls with captions and positions), loads it into
// the runtime (Initialize runs), prepares it, and shows it modally (Show returns once the form is hidden or
// unloaded; Activate runs first, and the user acts on the form while the runtime waits, or while the form's
// own wait loop calls Platform::DoEvents) or modeless (Show returns at once). Unload asks QueryClose, then
// raises Terminate; the close box does the same with close mode vbFormControlMenu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/fwd.h"

namespace host {

class UserForm;
class FormsRuntime;

enum class ControlType { Label, TextBox, CheckBox, OptionButton, Frame, CommandButton };

// How a form is being closed (QueryClose's CloseMode).
inline constexpr int vbFormControlMenu = 0;  // the user's close box
inline constexpr int vbFormCode = 1;         // Unload from code

// One control of a form. Changing Value or Text raises the control's Change event (and Click for an option
// button turned on or a check box toggled), from code as from the user, as the host's forms do.
class FormControl {
public:
    FormControl(UserForm& form, std::string name, ControlType type, std::string caption, double left, double top,
                double width, double height, std::string frame);
    FormControl(const FormControl&) = delete;
    FormControl& operator=(const FormControl&) = delete;

    const std::string& Name() const { return name_; }
    ControlType Type() const { return type_; }
    // The frame that holds the control; empty for a control placed on the form itself.
    const std::string& Frame() const { return frame_; }
    UserForm& Form() const { return form_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { left_ = v; }
    void SetTop(double v) { top_ = v; }
    // Enabled and Visible as set on the control itself; Usable also asks the frames that hold it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    bool Usable() const;

    // Appearance, as the form designer sets it; the embedded host only keeps it, a real form shows it.
    // Colours are RGB values or system colours (0x80000000 plus the system colour index).
    const std::string& FontName() const { return font_name_; }
    void SetFontName(const std::string& name) { font_name_ = name; }
    double FontSize() const { return font_size_; }
    void SetFontSize(double points) { font_size_ = points; }
    long BorderStyle() const { return border_style_; }  // 0 none, 1 single
    void SetBorderStyle(long style) { border_style_ = style; }
    long BackColor() const { return back_color_; }
    void SetBackColor(long color) { back_color_ = color; }
    long ForeColor() const { return fore_color_; }
    void SetForeColor(long color) { fore_color_ = color; }
    long TextAlign() const { return text_align_; }  // 1 left, 2 centre, 3 right
    void SetTextAlign(long align) { text_align_ = align; }

    // Check boxes and option buttons. Turning an option button on turns the others of its frame off.
    bool Value() const { return value_; }
    void SetValue(bool on);
    // Text boxes.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

private:
    UserForm& form_;
    std::string name_;
    ControlType type_;
    std::string caption_;
    double left_, top_, width_, height_;
    std::string frame_;
    bool enabled_ = true;
    bool visible_ = true;
    bool value_ = false;
    std::string text_;
    std::string font_name_ = "MS UI Gothic";
    double font_size_ = 9;
    long border_style_ = 0;
    long back_color_ = 0x8000000F;  // button face
    long fore_color_ = 0x80000012;  // button text
    long text_align_ = 1;
};

// Base of every user form. Derived classes add their controls in the constructor and override the events.
class UserForm : public std::enable_shared_from_this<UserForm> {
public:
    // name: the form's design name ("UserForm1"); width and height: the client area in points.
    UserForm(std::string name, double width, double height);
    virtual ~UserForm();
    UserForm(const UserForm&) = delete;
    UserForm& operator=(const UserForm&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    double Left() const { return left_; }
    double Top() const { return top_; }
    void SetLeft(double v) { left_ = v; }
    void SetTop(double v) { top_ = v; }
    double Width() const { return width_; }
    double Height() const { return height_; }

    // The controls in tab order; a missing name raises error 13 ("Type mismatch"), as the host's Controls(name).
    const std::vector<std::unique_ptr<FormControl>>& Controls() const { return controls_; }
    FormControl& Control(const std::string& name) const;
    FormControl* FindControl(const std::string& name) const;

    // Whether the form's window accepts files dropped from the desktop shell (DragAcceptFiles).
    bool AcceptsFiles() const { return accepts_files_; }
    void SetAcceptFiles(bool on) { accepts_files_ = on; }

    // Services of the runtime the form was loaded into; each raises an error when the form is not loaded.
    void Show(bool modal = true);
    void Hide();
    void Repaint();
    void Unload();
    bool Loaded() const { return runtime_ != nullptr; }
    FormsRuntime* Runtime() const { return runtime_; }

    // Events. The runtime raises them; a derived form overrides what it handles.
    virtual void Initialize() {}
    virtual void Activate() {}
    // Setting cancel keeps the form open.
    virtual void QueryClose(bool& cancel, int close_mode) {}
    virtual void Terminate() {}
    virtual void Click(FormControl& control) {}
    virtual void Change(FormControl& control) {}
    // One file dropped on the form (raised once per file, in the order the shell lists them).
    virtual void DropFile(const std::string& path) {}

protected:
    FormControl& AddControl(const std::string& name, ControlType type, const std::string& caption, double left,
                            double top, double width, double height, const std::string& frame = "");

private:
    friend class FormControl;
    friend class FormsRuntime;
    void ValueChanged(FormControl& control, bool became_on);
    void TextChanged(FormControl& control);

    std::string name_;
    std::string caption_;
    std::string tag_;
    double left_ = 0, top_ = 0, width_, height_;
    bool accepts_files_ = false;
    std::vector<std::unique_ptr<FormControl>> controls_;
    FormsRuntime* runtime_ = nullptr;
};

// The host's forms runtime: loads, shows, repaints and unloads forms and delivers the user's actions.
class FormsRuntime {
public:
    virtual ~FormsRuntime() = default;
    // Loads the form (the runtime keeps it alive while loaded) and raises Initialize.
    virtual void Load(Ref<UserForm> form) HOST_UNSUPPORTED("Load");
    virtual void Show(UserForm& form, bool modal) HOST_UNSUPPORTED("UserForm.Show");
    virtual void Hide(UserForm& form) HOST_UNSUPPORTED("UserForm.Hide");
    virtual void Repaint(UserForm& form) HOST_UNSUPPORTED("UserForm.Repaint");
    // Asks QueryClose (vbFormCode); unless cancelled, hides the form, raises Terminate and releases it.
    virtual void Unload(UserForm& form) HOST_UNSUPPORTED("Unload");
    virtual bool Visible(const UserForm& form) HOST_UNSUPPORTED("UserForm.Visible");

protected:
    // Lets an implementation attach and detach forms.
    static void Attach(UserForm& form, FormsRuntime* runtime) { form.runtime_ = runtime; }
};

}  // namespace host
