#include "sim/formula/shared_calls.h"

namespace sim::formula {

std::vector<int> SubtreeClasses::Of(const Formula& formula) {
    // A node's key holds its own data and its children's class numbers, so building all keys costs time in
    // proportion to the formula's length.
    std::vector<int> klass(formula.nodes.size());
    auto put = [this](const void* p, std::size_t n) { key_.append(static_cast<const char*>(p), n); };
    auto put_text = [&](const std::string& s) {
        std::size_t n = s.size();
        put(&n, sizeof n);
        key_ += s;
    };
    for (std::size_t i = 0; i < formula.nodes.size(); ++i) {
        const Node& n = formula.nodes[i];
        key_.clear();
        key_ += static_cast<char>(n.kind);
        key_ += static_cast<char>(n.op);
        switch (n.kind) {
        case NodeKind::Number:
            put(&n.number, sizeof n.number);
            break;
        case NodeKind::Text:
            put_text(n.text);
            break;
        case NodeKind::Logical:
            key_ += n.logical ? 'T' : 'F';
            break;
        case NodeKind::Error:
            key_ += static_cast<char>(n.error);
            break;
        case NodeKind::Reference:
        case NodeKind::Name: {
            const RefSpec& r = formula.RefOf(n);
            put_text(n.text);
            put_text(r.book);
            put_text(r.sheet);
            put_text(r.last_sheet);
            key_ += static_cast<char>(r.shape);
            key_ += r.invalid ? '!' : '.';
            key_ += r.has_sheet ? 's' : '.';
            for (const Coord* c : {&r.row1, &r.col1, &r.row2, &r.col2}) {
                put(&c->value, sizeof c->value);
                key_ += c->absolute ? '$' : '.';
            }
            break;
        }
        case NodeKind::Function:
            put_text(n.text);
            break;
        case NodeKind::Array:
            put(&n.array_columns, sizeof n.array_columns);
            break;
        default:
            break;
        }
        for (int child : n.children) put(&klass[static_cast<std::size_t>(child)], sizeof(int));
        klass[i] = classes_.emplace(key_, static_cast<int>(classes_.size())).first->second;
    }
    return klass;
}

SharedCalls::SharedCalls(const std::vector<const Formula*>& formulas) {
    SubtreeClasses classes;
    std::vector<std::vector<int>> klass;
    std::unordered_map<int, int> calls;  // class -> occurrences among all the formulas' calls
    for (const Formula* f : formulas) {
        klass.push_back(f ? classes.Of(*f) : std::vector<int>{});
        if (!f) continue;
        for (std::size_t i = 0; i < f->nodes.size(); ++i)
            if (f->nodes[i].kind == NodeKind::Function) ++calls[klass.back()[i]];
    }
    std::unordered_map<int, int> slot_of_class;
    for (std::size_t k = 0; k < formulas.size(); ++k) {
        const Formula* f = formulas[k];
        slots_.emplace_back(f ? f->nodes.size() : 0, -1);
        if (!f) continue;
        for (std::size_t i = 0; i < f->nodes.size(); ++i) {
            if (f->nodes[i].kind != NodeKind::Function || calls[klass[k][i]] < 2) continue;
            auto [it, added] = slot_of_class.emplace(klass[k][i], count_);
            if (added) ++count_;
            slots_[k][i] = it->second;
        }
    }
}

}  // namespace sim::formula
