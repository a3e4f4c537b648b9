#include "host/forms.h"

#include "host/error.h"

namespace host {

FormControl::FormControl(UserForm& form, std::string name, ControlType type, std::string caption, double left,
                         double top, double width, double height, std::string frame)
    : form_(form), name_(std::move(name)), type_(type), caption_(std::move(caption)), left_(left), top_(top),
      width_(width), height_(height), frame_(std::move(frame)) {}

bool FormControl::Usable() const {
    if (!enabled_ || !visible_) return false;
    if (frame_.empty()) return true;
    const FormControl* holder = form_.FindControl(frame_);
    return holder == nullptr || holder->Usable();
}

void FormControl::SetValue(bool on) {
    if (value_ == on) return;
    value_ = on;
    if (type_ == ControlType::OptionButton && on) {
        // One option button of a frame is on at a time.
        for (const auto& other : form_.Controls()) {
            if (other.get() != this && other->type_ == ControlType::OptionButton && other->frame_ == frame_ &&
                other->value_) {
                other->value_ = false;
                form_.ValueChanged(*other, false);
            }
        }
    }
    form_.ValueChanged(*this, on);
}

void FormControl::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    form_.TextChanged(*this);
}

UserForm::UserForm(std::string name, double width, double height)
    : name_(std::move(name)), width_(width), height_(height) {}

UserForm::~UserForm() = default;

FormControl& UserForm::AddControl(const std::string& name, ControlType type, const std::string& caption, double left,
                                  double top, double width, double height, const std::string& frame) {
    controls_.push_back(std::make_unique<FormControl>(*this, name, type, caption, left, top, width, height, frame));
    return *controls_.back();
}

FormControl* UserForm::FindControl(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

FormControl& UserForm::Control(const std::string& name) const {
    if (FormControl* c = FindControl(name)) return *c;
    throw TypeMismatch("no control " + name + " on " + name_);
}

namespace {
FormsRuntime& RuntimeOf(const UserForm& form) {
    if (!form.Runtime()) throw ObjectRequired("form " + form.Name() + " is not loaded");
    return *form.Runtime();
}
}  // namespace

void UserForm::Show(bool modal) { RuntimeOf(*this).Show(*this, modal); }
void UserForm::Hide() { RuntimeOf(*this).Hide(*this); }
void UserForm::Repaint() { RuntimeOf(*this).Repaint(*this); }
void UserForm::Unload() { RuntimeOf(*this).Unload(*this); }

void UserForm::ValueChanged(FormControl& control, bool became_on) {
    if (!runtime_) return;  // design-time changes raise nothing
    Change(control);
    if (control.Type() == ControlType::CheckBox || (control.Type() == ControlType::OptionButton && became_on))
        Click(control);
}

void UserForm::TextChanged(FormControl& control) {
    if (runtime_) Change(control);
}

}  // namespace host
