/*
 * Sends one message through each of several CLog calls and compares the type, text and trace of
 * the resulting log lines. A node is traced by its path, a component by path and class name, and
 * another object by class name and instance ID.
 */
#include "foundation/CLog.h"

#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

using namespace foundation;

namespace {

using CLogTest = EngineTest;

TEST_F(CLogTest, ALineAboutAnObjectNamesWhereItIsUnlessAskedNotTo) {
    const Ref<Node> slot = Root().CreateNode("Pond")->CreateChild("EggSlot00_01");
    const Ref<CanvasGroup> group = slot->Add<CanvasGroup>();
    const auto task = std::make_shared<Object>();
    // Drops whatever the setup logged, so that the comparison sees only the calls below.
    log.clear();

    CLog::LogWarning("cracked", *slot);
    // D2 pads the digits to two and leaves the sign out of the count, so -5 becomes -05.
    CLog::LogErrorFormat(*group, "{0} eggs, {1:D2} left", 3, -5);
    CLog::Log("plain", *task);
    CLog::LogFormat(LogType::Warning, CLog::LogOption::NoStacktrace, *slot, "quiet {0}", true);
    // The two assertion calls, the Cancelled exception and Break leave no line, so nine calls give
    // five.
    CLog::Assert(false, "never", *slot);
    CLog::LogAssertionFormat(*slot, "never {0}", 1);
    CLog::LogException(std::make_exception_ptr(Cancelled()), *slot);
    CLog::LogException(std::make_exception_ptr(std::runtime_error("bad")), *group);
    CLog::Break();

    std::vector<std::tuple<LogType, std::string, std::string>> lines;
    for (const LogLine& line : log)
        lines.emplace_back(line.type, line.text, line.trace);
    const std::string groupPlace = "Pond/EggSlot00_01 (" + group->ClassName() + ")";
    EXPECT_EQ(lines,
              (decltype(lines){
                  {LogType::Warning, "cracked", "Pond/EggSlot00_01"},
                  {LogType::Error, "3 eggs, -05 left", groupPlace},
                  {LogType::Log, "plain", task->ClassName() + " " + std::to_string(task->InstanceID())},
                  {LogType::Warning, "quiet True", ""},
                  {LogType::Exception, "bad", TypeName(typeid(std::runtime_error)) + " at " + groupPlace},
              }));
    EXPECT_EQ(TakeExceptions(), std::vector<std::string>{"bad"});
}

} // namespace
