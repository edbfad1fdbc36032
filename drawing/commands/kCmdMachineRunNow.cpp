// Commands a shape runs at once while it handles an event, outside the action's commands: a text
// box is in its layer while its text is typed, and is taken out again before it is added for real.
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/commands/kCmdMachine.h"
#include "geometry/figures/input/kDrawWndContext.h"

namespace {
class RunningCmd : public IRunningCmd {
public:
  RunningCmd(std::unique_ptr<kCmd> command, kDrawWndContext& context)
      : m_command(std::move(command)), m_context(context)
  {}
  void Exec_Undo() override { m_command->Exec_Undo(m_context); }

private:
  std::unique_ptr<kCmd> m_command;
  kDrawWndContext& m_context;
};
}  // namespace

std::unique_ptr<IRunningCmd> kCmdMachine::Exec_RunNow(CmdRequest request, kDrawWndContext& context)
{
  // What such a command adds is undone before the command goes, and stays its giver's.
  request.borrowed = true;
  std::unique_ptr<kCmd> command = MakeCmd(m_drawing, request);
  if (!command || command->Exec_Do(context) == 0)
    return nullptr;
  return std::make_unique<RunningCmd>(std::move(command), context);
}
