/*
 * Runs handed tasks on a pool of threads that share one mutex and one condition variable. Run
 * queues a numbered task and adds a false flag to m_done. Each thread in RunTasks takes the front
 * task, runs it outside the lock, then sets its flag, and Wait blocks until that flag is set. Both
 * kinds of waiter share m_changed, so every change is followed by notify_all.
 */
#include "spreadsheet/WorkerThreads.h"

#include <system_error>

CWorkerThreads::CWorkerThreads(int count)
{
    // A negative count reserves nothing, and the loop then starts no thread.
    m_threads.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        try {
            m_threads.emplace_back([this] { RunTasks(); });
        } catch (const std::system_error&) {
            // The threads started so far do the work.
            break;
        }
    }
}

CWorkerThreads::~CWorkerThreads()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
        m_tasks.clear();
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int CWorkerThreads::Run(std::function<void()> task)
{
    int number = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        number = static_cast<int>(m_done.size());
        m_done.push_back(false);
        m_tasks.emplace_back(number, std::move(task));
    }
    m_changed.notify_all();
    return number;
}

void CWorkerThreads::Wait(int number)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag is read under the lock, so once it is true the caller sees all the task wrote.
    m_changed.wait(lock, [&] { return m_done[static_cast<std::size_t>(number)]; });
}

void CWorkerThreads::RunTasks()
{
    for (;;) {
        std::pair<int, std::function<void()>> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Stopping is checked first, so a thread leaves even when tasks are still queued.
            m_changed.wait(lock, [this] { return m_bStopping || !m_tasks.empty(); });
            if (m_bStopping)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // The task runs without the lock, so other threads can take tasks and callers can wait
        // meanwhile.
        task.second();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done[static_cast<std::size_t>(task.first)] = true;
        }
        m_changed.notify_all();
    }
}
