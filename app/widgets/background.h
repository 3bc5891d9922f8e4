#pragma once

#include <memory>
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <type_traits>
#include <utility>

// Work done on worker threads, its result collected later through a QFuture. The application's
// end drops what has not started and waits for what is still running: a task may use fonts or
// resources that go with the application object. (The program itself does not wait: see busy().)
class Background {
public:
    enum class Urgency {
        // Something will wait for the result shortly: Qt's shared pool.
        Soon,
        // For what the learner may do next: threads of their own at idle priority, which run only
        // on a processor nothing else wants, so the frame being drawn is never slowed. (A thread
        // cannot be given back its normal priority once it has been idle, hence two pools.)
        Ahead,
    };

    template <typename Task>
    static QFuture<std::invoke_result_t<Task>> run(Urgency urgency, Task task) {
        using Result = std::invoke_result_t<Task>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        // The task keeps what it needs by value: whoever asked may be gone when it is done.
        pool(urgency).start([promise, task = std::move(task)]() mutable {
            promise->addResult(task());
            promise->finish();
        });
        return future;
    }

    // Blocks until every task started is done.
    static void waitForAll();
    // Whether a task is queued or running. Work ahead of need runs at idle priority: on a machine
    // kept busy by something else it may not finish for as long as that lasts.
    static bool busy();

private:
    static QThreadPool& pool(Urgency urgency);
};
