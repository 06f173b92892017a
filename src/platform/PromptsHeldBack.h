#pragma once
// While it lives, every message box answers as one closed at once would (OK, or Cancel or No where
// the box offers them) without showing anything, and every file dialog is cancelled; the service
// installed before comes back when it ends. For work done only to look at its result (the text a
// save would write, built at an open), whose complaints belong to the command that does it.

#include "platform/UserPrompts.h"

class CPromptsHeldBack {
public:
    CPromptsHeldBack();
    ~CPromptsHeldBack();
    CPromptsHeldBack(const CPromptsHeldBack&) = delete;
    CPromptsHeldBack& operator=(const CPromptsHeldBack&) = delete;

private:
    IUserPrompts& m_before;
};
