/*
 * Keeps a view's rendered back buffer as tightly packed RGB bytes and paints it back later.
 * Capture fills the bytes and sets the held flag, Draw repaints from them, and Release frees them.
 */
#include "render/HeldPicture.h"

#include <GL/gl.h>

#include <algorithm>

void CHeldPicture::Capture(int width, int height)
{
    m_nWidth = std::max(width, 0);
    m_nHeight = std::max(height, 0);
    // Negative sizes are clamped to zero, so the buffer is empty and nothing is read, yet the
    // picture still counts as held.
    m_rgb.assign(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight) * 3, 0);
    if (!m_rgb.empty()) {
        glFinish();
        // Pack alignment 1 matches the unpadded buffer: a width of 5 gives 15-byte rows, not 16.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGB, GL_UNSIGNED_BYTE, m_rgb.data());
    }
    m_bHeld = true;
}

void CHeldPicture::Draw(int width, int height) const
{
    // Drawn as plain pixels from the window's lower left corner, whatever the view's own state.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The viewport is kept at least 1x1 so that a zero-sized window still gets a valid viewport.
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_rgb.empty()) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // With identity matrices, (-1, -1) is the viewport's lower-left corner, where glReadPixels
        // began, so the rows land where they were read.
        glRasterPos2f(-1.0f, -1.0f);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelZoom(1.0f, 1.0f);
        glDrawPixels(m_nWidth, m_nHeight, GL_RGB, GL_UNSIGNED_BYTE, m_rgb.data());
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glPopClientAttrib();
    glPopAttrib();
}

void CHeldPicture::Release()
{
    m_bHeld = false;
    m_rgb.clear();
    // shrink_to_fit hands back the memory of a large picture once it is no longer shown.
    m_rgb.shrink_to_fit();
}
