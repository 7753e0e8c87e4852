#pragma once

namespace engine {

class DrawQueue;
class Stage;
class WorkerThreads;

/// Fills the queue with one finished frame: every enabled renderer of every scene, as the main camera
/// sees it. A renderer that throws ends the frame early, and is reported and disabled.
/// With `workers`, a crowded stage has its renderers prepare on them first; what is queued is the same.
void QueueStage(const Stage& stage, DrawQueue& queue, WorkerThreads* workers = nullptr);

} // namespace engine
