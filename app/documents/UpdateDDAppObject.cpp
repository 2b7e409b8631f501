/*
 * Turns the four tokens of a command into an object and runs it on a tree of nodes.
 * parseUpdateCommand chooses the class from the first token; apply finds the root through the
 * application object and passes it to applyToTree, which can also be called with a root directly.
 * The commands look up their target first and write only through setAndCheck, so true means that
 * the text was read back unchanged or that a condition did not hold.
 */
#include "app/documents/UpdateDDAppObject.h"

#include <vector>

#include "app/documents/ApplicationObject.h"
#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "base/Tracer.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ValueText.h"

bool UpdateDDAppObject::apply(ApplicationObject* application, Tracer& tracer)
{
    RootViewModel* root = application != nullptr ? application->getRootViewModel() : nullptr;
    if (root == nullptr) {
        tracer.trace("No root node");
        return false;
    }
    return applyToTree(*root, tracer);
}

NodeModel* UpdateDDAppObject::findTarget(NodeModel& root, std::uint32_t key, Tracer& tracer)
{
    NodeModel* target = root.findByKey(key);
    if (target == nullptr)
        tracer.traceFormat("Can't find ID [%i]", static_cast<int>(key));
    return target;
}

// The comparison is of exact text: a node given "07" that shows "7" makes the command fail. The
// node then keeps whatever it took, since the old text is not put back.
bool UpdateDDAppObject::setAndCheck(NodeModel& target, std::uint32_t key, const CString& value, Tracer& tracer)
{
    target.setValueString(value);
    const CString shown = target.getValueString();
    if (shown == value)
        return true;
    tracer.traceFormat("Update on ID [%i]; Set failed ! Should [%s] is [%s]", static_cast<int>(key), value.GetString(),
                       shown.GetString());
    return false;
}

bool SetUpdateDDAppObject::applyToTree(NodeModel& root, Tracer& tracer)
{
    NodeModel* target = findTarget(root, m_key, tracer);
    return target != nullptr && setAndCheck(*target, m_key, m_value, tracer);
}

// The condition is a node key, an operator and a text: "4711!=On" splits at 4 into key 4711 and
// "On". A missing target fails the command even when the condition would not have held.
bool CondSetUpdateDDAppObject::applyToTree(NodeModel& root, Tracer& tracer)
{
    NodeModel* target = findTarget(root, m_key, tracer);
    if (target == nullptr)
        return false;
    const int equalAt = m_condition.Find("==");
    const int unequalAt = m_condition.Find("!=");
    if (equalAt < 0 && unequalAt < 0) {
        tracer.traceFormat("Update on ID [%i]; This is not a Condition [%s]", static_cast<int>(m_key),
                           m_condition.GetString());
        return false;
    }
    const int at = equalAt >= 0 ? equalAt : unequalAt;
    bool ok = false;
    const std::uint32_t conditionKey = convertToUInt32(m_condition.Left(at), ok);
    const CString expected = m_condition.Mid(at + 2);
    NodeModel* conditionNode = ok ? root.findByKey(conditionKey) : nullptr;
    if (conditionNode == nullptr) {
        tracer.traceFormat("Update on ID [%i]; Can't find ConditionID [%i]", static_cast<int>(m_key),
                           static_cast<int>(conditionKey));
        return false;
    }
    const CString shown = conditionNode->getValueString();
    const bool holds = (unequalAt >= 1 && shown != expected) || (equalAt >= 1 && shown == expected);
    // A condition that does not hold counts as success, so a skipped command is not reported as
    // failed.
    return !holds || setAndCheck(*target, m_key, m_value, tracer);
}

bool SetUpdatePartDDAppObject::applyToTree(NodeModel& root, Tracer& tracer)
{
    NodeModel* target = findTarget(root, m_key, tracer);
    if (target == nullptr)
        return false;
    const std::vector<CString> old = valueText::split(target->getValueString());
    const std::vector<CString> fresh = valueText::split(m_value);
    const std::vector<CString> pattern = valueText::split(m_pattern);
    // Fields are paired by position, so the value needs a filler even for fields that stay. Old
    // "a|b|c" with value "x|y|z" and pattern "-|+|-" gives "a|y|c".
    if (old.size() != fresh.size() || old.size() != pattern.size()) {
        tracer.traceFormat("Update on ID [%i]; Sorry, argument count not equal [O(%i),N(%i),P(%i)]",
                           static_cast<int>(m_key), static_cast<int>(old.size()), static_cast<int>(fresh.size()),
                           static_cast<int>(pattern.size()));
        return false;
    }
    std::vector<CString> fields;
    for (std::size_t i = 0; i < old.size(); ++i)
        fields.push_back(pattern[i] == "+" ? fresh[i] : old[i]);
    return setAndCheck(*target, m_key, valueText::join(fields), tracer);
}

std::unique_ptr<UpdateDDAppObject> parseUpdateCommand(StreamReader& reader, Tracer& tracer)
{
    // All four tokens are taken before any is judged, so a rejected command uses up its own and
    // the next call starts behind them. "Set" ignores the second token, but it must be there.
    CString tokens[4];
    for (CString& token : tokens)
        token = reader.getToken();
    bool ok = false;
    const std::uint32_t key = convertToUInt32(tokens[2], ok);
    if (ok) {
        if (tokens[0] == "Set")
            return std::make_unique<SetUpdateDDAppObject>(key, tokens[3]);
        if (tokens[0] == "CondSet")
            return std::make_unique<CondSetUpdateDDAppObject>(tokens[1], key, tokens[3]);
        if (tokens[0] == "PartSet")
            return std::make_unique<SetUpdatePartDDAppObject>(tokens[1], key, tokens[3]);
    }
    tracer.traceFormat("Can't handle [%s, %s, %s, %s]", tokens[0].GetString(), tokens[1].GetString(),
                       tokens[2].GetString(), tokens[3].GetString());
    return nullptr;
}
