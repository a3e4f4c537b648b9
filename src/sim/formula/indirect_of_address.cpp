#include "sim/formula/indirect_of_address.h"

#include "host/text.h"
#include "sim/formula/evaluation.h"
#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

bool IsAddressInfo(const Node& n) {
    return n.kind == NodeKind::Text && host::text::EqualsIgnoreAsciiCase(n.text, "address");
}

}  // namespace

void MarkIndirectsOfAddresses(Formula& formula) {
    static const int kIndirect = FindFunction("INDIRECT");
    static const int kCell = FindFunction("CELL");
    for (Node& n : formula.nodes) {
        if (n.kind != NodeKind::Function || n.function != kIndirect || n.children.size() != 1) continue;
        const Node& join = formula.At(n.children[0]);
        if (join.kind != NodeKind::Binary || join.op != Op::Concat || join.children.size() != 2) continue;
        const Node& cell = formula.At(join.children[1]);
        n.indirect_of_address = cell.kind == NodeKind::Function && cell.function == kCell &&
                                cell.children.size() == 2 && IsAddressInfo(formula.At(cell.children[0])) &&
                                formula.At(cell.children[1]).kind != NodeKind::Missing;
    }
}

std::optional<Operand> Evaluation::IndirectOfAddress(const Node& n, const Place& place) {
    // In an array formula either side may give an array, and INDIRECT is then made once per element.
    if (array_mode_) return std::nullopt;
    const Node& join = formula_.At(n.children[0]);
    const Node& cell = formula_.At(join.children[1]);
    Operand left = Eval(join.children[0], place);
    if (IsArray(left)) return std::nullopt;
    host::Value scratch;
    const host::Value& prefix = engine_.ScalarOf(left, place, scratch);
    if (prefix.IsError()) return prefix;  // "&" gives its left error, INDIRECT passes it on
    if (!prefix.IsText()) return std::nullopt;
    // CELL's reference: its error, or #VALUE! for anything but a reference, reaches INDIRECT through "&".
    Operand target = Eval(cell.children[1], place);
    if (IsErrorValue(target)) return target;
    const auto* reference = std::get_if<Reference>(&target);
    if (!reference || !reference->first.sheet) return host::Value(host::ErrorValue::Value);
    const Area& area = reference->first;
    if (!(area.sheet == place.sheet)) return std::nullopt;  // the address would carry its sheet's name
    std::optional<Reference> found;
    if (!engine_.ReferenceAfterPrefix(prefix.Text(), area.rect.top, area.rect.left, place, found)) return std::nullopt;
    if (!found) return host::Value(host::ErrorValue::Ref);
    return Operand(std::move(*found));
}

}  // namespace sim::formula
