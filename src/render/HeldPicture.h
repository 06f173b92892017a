#pragma once
// A view's last picture, held while the document it draws is emptied and refilled (an Open or an
// Import reading into it, which may stop to ask a question or to refuse): every paint in between
// shows the device as it was, not the half-read document, and a read that fails or is refused
// leaves nothing to flicker.

#include <vector>

class CHeldPicture {
public:
    // Takes the picture just drawn into the current context's back buffer, `width` x `height`.
    void Capture(int width, int height);
    // Puts the held picture into the back buffer (the rest of a larger window cleared).
    void Draw(int width, int height) const;
    void Release();
    bool IsHeld() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<unsigned char> m_rgb;
};
