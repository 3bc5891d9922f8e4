#pragma once

#include "resultssettings.h"

#include <QString>

#include <atomic>

// How the sender paces itself.
struct SenderTiming {
    int batchSize = 100;
    int requestTimeoutMs = 15000;
    int firstRetryMs = 2000;
    int maxRetryMs = 300000;
};

// What the sender and its worker thread share: where to send, from which journal, at what pace,
// and the counts the worker keeps for the sender to read from any thread.
struct SenderState {
    StoreSettings store;
    QString journalPath;
    SenderTiming timing;
    std::atomic<int> waiting{-1};
    std::atomic<int> delivered{0};
    std::atomic<int> rejected{0};
    // Nothing in flight and nothing more to send now (all sent, or waiting after a failure).
    std::atomic<bool> resting{false};
};
