/*
 * Chains view makers in the frame parts' slot: a wrapper answers for one kind of view and hands
 * other kinds to the maker it replaced. The token it carries shows installers, through a weak
 * pointer, whether it is still held. FrameMakesView tries the result on a real frame, which it
 * then destroys.
 */
#include "ui/views/FrameViewMaker.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "wx/WxRuntime.h"

#include <utility>

namespace frame_view_maker {
namespace {

struct MakeOwnView {
  FrameView own;
  OwnViewMaker make;
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;
  std::shared_ptr<const bool> token;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != own)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    return make(frame, rect, document, editor);
  }
};

}  // namespace
}  // namespace frame_view_maker

void WrapFrameViewMaker(FrameView view, OwnViewMaker make, std::weak_ptr<const bool>& installed)
{
  FrameParts parts = FramePartsSlot().Get();
  auto token = std::make_shared<const bool>(true);
  // The weak reference has to be taken before the token is moved into the wrapper.
  installed = token;
  // The old maker is copied into the wrapper before the assignment replaces it.
  parts.view = frame_view_maker::MakeOwnView{view, std::move(make), parts.view, std::move(token)};
  FramePartsSlot().Set(std::move(parts));
}

bool FrameMakesView(FrameView view, bool (CFrameCommon::*create)(), const std::function<bool(const IFrameView&)>& made)
{
  if (!EnsureWxRuntime())
    return false;
  auto* frame = new CFrameCommon;
  bool answer = false;
  if (frame->Create(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(400, 300)) && (frame->*create)()) {
    const IFrameView* part = frame->GetView(view);
    answer = part != nullptr && made(*part);
  }
  // wxWidgets defers deleting a top-level window, so pending events are dispatched afterwards.
  frame->Destroy();
  DispatchPendingEvents();
  return answer;
}
