#pragma once

namespace engine {

class DrawQueue;
class Stage;

/// Fills the queue with one finished frame: every enabled renderer of every scene, as the main camera
/// sees it. A renderer that throws ends the frame early, and is reported and disabled.
void QueueStage(const Stage& stage, DrawQueue& queue);

} // namespace engine
