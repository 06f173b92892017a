/*
 * Sets up OpenGL for the 2-D view, uploads the pattern textures and draws one frame of the current
 * z-segment. RenderScene2d clears to white, then draws the optional back grid, the layer faces and
 * outlines, the mesh outlines, the side contacts, and the top and bottom contact bars. Each step
 * draws over the ones before it. Layers come from the scene's batch cache when it has one;
 * otherwise a per-thread batch is refilled on every paint. The modelview matrix is pushed and
 * popped around the scene, so the caller's matrix is unchanged afterwards.
 */
#include "render/Scene2d.h"

#include "model/ZSegment.h"
#include "render/BackGrid.h"
#include "render/LayerBatchCache.h"
#include "render/MeshDrawing.h"
#include "render/SideContactDrawing.h"


void SetupGL2d()
{
    // StartFrame2d sets the clear colour to white on every frame, so this black only holds until
    // the first frame.
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets primitives drawn later at the same depth as a face, such as outlines, mesh lines
    // and contact bars, pass the depth test instead of being rejected.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void UploadTextures(const CTextureData images[kTextureNameCount], GLuint names[kTextureNameCount])
{
    // A name is generated for every slot, including images skipped below, so names[i] always
    // belongs to images[i].
    glGenTextures(kTextureNameCount, names);
    // RGB rows are tightly packed. With the default alignment of 4, a width of 5 gives 15-byte
    // rows, which would be read as if padded to 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < kTextureNameCount; ++i) {
        const CTextureData& image = images[i];
        if (!image.rgb || image.width <= 0 || image.height <= 0) continue;
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.rgb);
    }
    glEnable(GL_TEXTURE_2D);
}

// Layers whose bulk material is named "void" are left out. The reserve counts every layer in use,
// so it is an upper bound. JoinRows runs only after the last Add.
void FillLayerBatch2d(const CZSegment& segment, int currentZSeg, CFlatLayerBatch& batch)
{
    batch.Clear();
    std::size_t layers = 0;
    for (const CColumnRec& column : segment.GetColumns())
        layers += static_cast<std::size_t>(column.GetLayersInUse());
    // Reserved up front: the arrays of a large device are not grown and copied step by step.
    batch.Reserve(layers);
    for (const CColumnRec& column : segment.GetColumns())
        for (const CLayerRec& layer : column.GetLayers())
            if (layer.m_Material.m_Bulk.m_strName != "void") batch.Add(layer, currentZSeg);
    batch.JoinRows();
}

void DrawLayers2d(const CZSegment& segment, int currentZSeg)
{
    // Reused between frames so that a large device does not allocate on every paint.
    static thread_local CFlatLayerBatch batch;
    FillLayerBatch2d(segment, currentZSeg, batch);
    batch.Draw();
}

void DrawMesh2d(const CZSegment& segment, int segmentIndex) { DrawMeshOutlines(segment, segmentIndex, 1000.0f); }

void StartFrame2d(const CView2dState& view)
{
    LoadProjection2d(view);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws in the order grid, layers, mesh, contacts, so each later part lies over the layers.
void RenderScene2d(const CView2dState& view, const CScene2d& scene)
{
    StartFrame2d(view);
    glPushMatrix();
    // The grid is drawn in its own colours, not tinted by the last bound texture.
    glDisable(GL_TEXTURE_2D);
    if (scene.backGrid) DrawBackGrid(BackGridLines(view));
    if (scene.segment) {
        const CZSegment& seg = *scene.segment;
        // The front of the z-segment at z 0.
        glTranslatef(0, 0, -float(seg.m_Params.m_dZTo));
        if (scene.layerBatches)
            scene.layerBatches->Batch(seg, scene.currentZSeg - 1, scene.currentZSeg, scene.revision).Draw();
        else
            DrawLayers2d(seg, scene.currentZSeg);
        DrawMesh2d(seg, scene.currentZSeg - 1);
        DrawSideContacts2d(seg, view.contactBarThickness);
        for (const CColumnRec& column : seg.GetColumns())
            DrawTopContacts(column, view.contactBarThickness, 1.0f, false);
        for (const CColumnRec& column : seg.GetColumns())
            DrawBottomContacts(column, view.contactBarThickness, 1.0f, false);
    }
    glPopMatrix();
}
