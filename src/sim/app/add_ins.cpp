#include "sim/app/add_ins.h"

#include "host/error.h"
#include "host/text.h"

namespace sim {

namespace {

class SimAddIn : public host::AddIn {
public:
    explicit SimAddIn(std::shared_ptr<AddInEntry> entry) : entry_(std::move(entry)) {}
    std::string Title() override { return entry_->title; }
    std::string FullName() override { return entry_->full_name; }
    bool Installed() override { return entry_->installed; }
    void SetInstalled(bool on) override { entry_->installed = on; }

private:
    std::shared_ptr<AddInEntry> entry_;
};

class SimAddIns : public host::AddIns {
public:
    explicit SimAddIns(std::shared_ptr<AddInList> list) : list_(std::move(list)) {}
    long Count() override { return static_cast<long>(list_->size()); }
    host::Ref<host::AddIn> Item(const std::string& title) override {
        for (const auto& e : *list_)
            if (host::text::EqualsIgnoreCase(e->title, title)) return std::make_shared<SimAddIn>(e);
        throw host::SubscriptOutOfRange("AddIns(\"" + title + "\")");
    }

private:
    std::shared_ptr<AddInList> list_;
};

}  // namespace

host::Ref<host::AddIns> MakeAddIns(std::shared_ptr<AddInList> list) {
    return std::make_shared<SimAddIns>(std::move(list));
}

}  // namespace sim
