// Receives the UI event system's drag and click notifications on an element
// and passes them on under receive* names, so that a behaviour deriving from
// it may name its own events onBeginDrag and onEndDrag (a class cannot hold an
// event and an overridden hook of one name).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerEventData.h"

namespace input {

class CanvasDragReceiver : public platform::Behaviour,
                           public platform::BeginDragHandler,
                           public platform::DragHandler,
                           public platform::EndDragHandler,
                           public platform::PointerClickHandler {
public:
    void onBeginDrag(const platform::PointerEventData& data) final { receiveBeginDrag(data); }
    void onDrag(const platform::PointerEventData& data) final { receiveDrag(data); }
    void onEndDrag(const platform::PointerEventData& data) final { receiveEndDrag(data); }
    void onPointerClick(const platform::PointerEventData& data) final { receiveClick(data); }

protected:
    CanvasDragReceiver() = default;
    CanvasDragReceiver(const CanvasDragReceiver&) = default;

    virtual void receiveBeginDrag(const platform::PointerEventData& data) = 0;
    virtual void receiveDrag(const platform::PointerEventData& data) = 0;
    virtual void receiveEndDrag(const platform::PointerEventData& data) = 0;
    virtual void receiveClick(const platform::PointerEventData& data) = 0;
};

} // namespace input
