/*
 * Turns the 2-D view's mouse events into view changes and document commands. CInput2dState carries
 * the gesture, the press and last points, and the dragged rectangle and layers from one event to
 * the next. Each handler returns a CInput2dResult that tells the caller what to capture, show or
 * redraw. A left press selects a layer (a later move drags it) or clears the selection (a move
 * pans). Shift pans, and both buttons together zoom. A left release drops a dragged layer by Cut
 * or Copy and Paste commands. A lone right press opens the modify command on the layer hit.
 */
#include "render/View2dInput.h"

#include "CommandIds.h"
#include "model/Polygon2D.h"
#include "model/ZSegment.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A drag starts once the mouse is this many pixels away from the press in x or in y.
constexpr int kDragThreshold = 6;
constexpr int kPromptLayer = 2;   // "a)Right-click to modify, b)Drag and release a layer ..."
constexpr int kPromptSpace = 3;   // "Drag to move the device, ..."

CClientPoint PointOf(const CMouse2d& mouse) { return {mouse.x, mouse.y}; }

// Layers named "void" count as absent: they are never hit and add no height to device coordinates.
bool IsPlainVoid(const CLayerRec& layer) { return layer.m_Material.m_Bulk.m_strName == "void"; }

// A rectangle with left <= right and top <= bottom.
CClientRect Normalised(const CClientRect& r)
{
    // Corners given in either order, e.g. {10, 40, 30, 20}, become {10, 20, 30, 40}.
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The client-pixel rectangle of a layer, moved with the mouse while that layer is dragged.
CClientRect ClientRectOfLayer(const CView2dState& view, const CLayerRec& layer)
{
    float r[4];
    return Normalised(WorldRectToClient(view, ModelRectOf(layer.GetRect(r))));
}

const CLayerRec* LayerOf(const CZSegment* segment, CLayerRef layer)
{
    // Null when there is no segment or the reference lies outside it.
    if (!segment || !segment->HasLayer(layer.column, layer.row)) return nullptr;
    return &segment->GetColumn(layer.column).GetLayer(layer.row);
}

CLayerRef SelectedLayer(const IView2dDocument& doc)
{
    const CZSegment* segment = doc.CurrentSegment();
    if (!segment || !doc.HasSelection()) return {};
    return {segment->m_nSelectedColumn, segment->m_nSelectedRow};
}

bool HitTest(const CView2dState& view, IView2dDocument& doc, CClientPoint point, CLayerRef& hit)
{
    doc.PrepareDrawing();
    const CZSegment* segment = doc.CurrentSegment();
    return segment && HitTestLayer2d(view, *segment, point, hit);
}

void ClearDragLayers(CInput2dState& input)
{
    input.dragSource = input.dropTarget = input.previousTarget = CLayerRef();
}

void Select(IView2dDocument& doc, CLayerRef layer)
{
    // SetSelection takes a 0-based segment index, while the current segment number counts from 1.
    doc.SetSelection(doc.CurrentSegmentNumber() - 1, layer.column, layer.row);
}

// The end of a layer drag over a target: the source is copied (with CTRL moved) onto it.
void DropLayer(IView2dDocument& doc, CLayerRef target, bool move)
{
    // The selected layer is the drag source: LeftButtonDown2d selected it when the drag began.
    const CLayerRef source = SelectedLayer(doc);
    const CZSegment* segment = doc.CurrentSegment();
    if (!segment || !source.IsSet() || !segment->HasLayer(source.column, source.row) || target == source) return;
    // A move into another column whose rows are all in use would cut the layer and then have its
    // paste refused: the layer is copied instead, and the refused paste loses nothing.
    if (move && target.column != source.column && segment->GetColumn(target.column).IsFull()) move = false;
    // The drag is Copy (or Cut) and Paste by other means: when the menu would not copy or cut the
    // layer, the drag does not either, and nothing is pasted (the clipboard may hold another layer).
    const int take = move ? ID_LAYER_CUT : ID_LAYER_COPY;
    if (!doc.IsCommandEnabled(take)) return;
    // Taken before the cut: the cut moves the records the target was found in.
    if (move) segment->PlaceAfterLayerRemoval(source.column, source.row, target.column, target.row);
    doc.SendCommand(take);
    // The target is selected between the take and the paste, so the paste command finds it
    // selected.
    Select(doc, target);
    doc.SendCommand(ID_LAYER_PASTE);
}

// Moves the translation by the model distance between the last and the current mouse point, times
// the scale. A model x change of 2 with sx 3 adds 6 to tx. The caller updates lastPoint.
void Pan(CInput2dState& input, CView2dState& view, CClientPoint point)
{
    const CModelPoint a = UnProjectPoint(view, point);
    const CModelPoint b = UnProjectPoint(view, input.lastPoint);
    view.tx += (a.x - b.x) * view.sx;
    view.ty += (a.y - b.y) * view.sy;
}

void Zoom(CInput2dState& input, CView2dState& view, CClientPoint point)
{
    // Only axes switched on for zooming change.
    const float f = DragZoomFactor(input.lastPoint.y, point.y);
    if (view.zoomX) view.sx = ZoomedScale(view.sx, f);
    if (view.zoomY) view.sy = ZoomedScale(view.sy, f);
}

void DragLayer(CInput2dState& input, const CView2dState& view, IView2dDocument& doc, CClientPoint point,
               CInput2dResult& r)
{
    // Below the threshold on both axes nothing moves and no target is held, so a release there
    // drops nothing. lastPoint stays at the press point: after a press at (100, 100), a move to
    // (103, 104) does nothing, and a move to (108, 104) shifts the rectangle by (8, 4).
    if (std::abs(point.x - input.pressPoint.x) < kDragThreshold &&
        std::abs(point.y - input.pressPoint.y) < kDragThreshold) {
        input.overTarget = false;
        return;
    }
    r.moveDragRect = true;
    // The old rectangle is returned so the caller can erase it.
    r.oldDragRect = input.dragRect;
    const int dx = point.x - input.lastPoint.x, dy = point.y - input.lastPoint.y;
    input.dragRect = {input.dragRect.left + dx, input.dragRect.top + dy, input.dragRect.right + dx,
                      input.dragRect.bottom + dy};
    // The previous highlight is removed before the new one is set. The target is the layer under
    // the rectangle's centre, not under the mouse.
    if (input.previousTarget.IsSet()) doc.SetDropTarget(input.previousTarget, false);
    const CClientPoint centre{(input.dragRect.left + input.dragRect.right) / 2,
                              (input.dragRect.top + input.dragRect.bottom) / 2};
    CLayerRef hit;
    input.overTarget = HitTest(view, doc, centre, hit);
    input.dropTarget = input.overTarget ? hit : CLayerRef();
    if (input.overTarget) doc.SetDropTarget(hit, true);
    input.previousTarget = input.dropTarget;
    input.lastPoint = point;
}

} // namespace

bool HitTestLayer2d(const CView2dState& view, const CZSegment& segment, CClientPoint point, CLayerRef& hit)
{
    // The pixel's centre: a layer covers the pixels from its left edge up to its right edge, not
    // including the pixels on the right edge, as window regions do.
    const double px = point.x + 0.5, py = point.y + 0.5;
    // Columns are searched in order and rows only up to those in use; the first layer containing
    // the point wins. Every call projects four corners per layer.
    for (int c = 0; c < segment.GetColumnCount(); ++c) {
        const CColumnRec& column = segment.GetColumn(c);
        for (int r = 0; r < column.GetLayersInUse(); ++r) {
            const CLayerRec& layer = column.GetLayer(r);
            if (IsPlainVoid(layer)) continue;
            std::vector<CPoint3f> corners;
            for (const CPoint3f& corner : {layer.m_A, layer.m_C, layer.m_B, layer.m_D}) {
                const CClientPoint p = ProjectPoint(view, {corner.x, corner.y});
                corners.emplace_back(float(p.x), float(p.y), 0.0f);
            }
            CPolygon2D polygon;
            polygon.SetPoints(corners);
            if (polygon.Contains(px, py)) {
                hit = {c, r};
                return true;
            }
        }
    }
    return false;
}

// x is the model x. y is measured through the column's layers: the heights of the non-void rows
// below, plus the layer's height times the point's share of its drawn height. With rows of height
// 2 and 3 below, and a layer of height 4 hit a quarter of the way up, y is 5 + 1 = 6. A zero drawn
// height adds nothing for that layer.
CModelPoint DeviceCoordinate2d(const CView2dState& view, const CZSegment* segment, CClientPoint point,
                               CLayerRef over)
{
    if (!segment) return {0.0f, 0.0f};
    const CModelPoint model = UnProjectPoint(view, point);
    const CLayerRec* layer = LayerOf(segment, over);
    if (!layer) return model;
    const CColumnRec& column = segment->GetColumn(over.column);
    float y = 0.0f;
    for (int r = 0; r < over.row; ++r)
        if (!IsPlainVoid(column.GetLayer(r))) y += column.GetLayer(r).m_fHeight;
    const float drawn = layer->m_A.y - layer->m_C.y;
    if (!IsPlainVoid(*layer) && drawn != 0.0f) y += layer->m_fHeight * (model.y - layer->m_C.y) / drawn;
    return {model.x, y};
}

void ResetInput2d(CInput2dState& input)
{
    ClearDragLayers(input);
    input.gesture = EGesture2d::Idle;
    input.overTarget = false;
    input.contextMenuAllowed = true;
}

CInput2dResult LeftButtonDown2d(CInput2dState& input, const CView2dState& view, IView2dDocument& doc,
                                const CMouse2d& mouse)
{
    CInput2dResult r;
    // Without a segment in use nothing is captured, and every handler returns an empty result.
    if (doc.SegmentsInUse() < 1) return r;
    r.captureMouse = true;
    input.pressPoint = input.lastPoint = PointOf(mouse);
    // With the right button already down, both buttons zoom, and the context menu of the coming
    // right release is suppressed.
    if (mouse.right) {
        input.gesture = EGesture2d::Zoom;
        input.contextMenuAllowed = false;
        r.cursor = ECursor2d::Zoom;
        return r;
    }
    // No gesture is set here; MouseMove2d chooses it from the buttons on each move.
    if (mouse.shift) {
        r.cursor = ECursor2d::Pan;
        return r;
    }
    CLayerRef hit;
    const bool onLayer = HitTest(view, doc, PointOf(mouse), hit);
    const CLayerRec* layer = onLayer ? LayerOf(doc.CurrentSegment(), hit) : nullptr;
    if (layer && !layer->m_nSelected) {
        Select(doc, hit);
        input.dragSource = input.dropTarget = input.previousTarget = hit;
        input.dragRect = ClientRectOfLayer(view, *layer);
    } else {
        // A press on the selected layer or beside every layer: nothing selected, a drag pans.
        r.cursor = ECursor2d::Pan;
        doc.SetSelection(-1, -1, -1);
        ClearDragLayers(input);
    }
    // The prompt depends only on whether a layer was hit, including the already selected one.
    r.prompt = onLayer ? kPromptLayer : kPromptSpace;
    doc.UpdateAllViews();
    return r;
}

CInput2dResult LeftButtonUp2d(CInput2dState& input, IView2dDocument& doc, const CMouse2d& mouse)
{
    CInput2dResult r;
    if (doc.SegmentsInUse() < 1) return r;
    r.releaseMouse = true;
    if (input.gesture == EGesture2d::LayerDrag) {
        // The highlight is removed before the drop. A drop happens only if the last move ended
        // over a target, and CTRL turns the copy into a move.
        if (input.dropTarget.IsSet()) doc.SetDropTarget(input.dropTarget, false);
        if (input.overTarget && input.dropTarget.IsSet()) DropLayer(doc, input.dropTarget, mouse.ctrl);
    }
    ClearDragLayers(input);
    input.overTarget = false;
    input.gesture = EGesture2d::Idle;
    r.invalidate = true;
    return r;
}

CInput2dResult RightButtonDown2d(CInput2dState& input, const CView2dState& view, IView2dDocument& doc,
                                 const CMouse2d& mouse)
{
    CInput2dResult r;
    if (doc.SegmentsInUse() < 1) return r;
    // Only pressPoint is set here, not lastPoint.
    input.pressPoint = PointOf(mouse);
    r.captureMouse = true;
    if (mouse.left) {
        input.gesture = EGesture2d::Zoom;
        input.contextMenuAllowed = false;
        r.cursor = ECursor2d::Zoom;
        return r;
    }
    CLayerRef hit;
    // A hit selects that layer and sends the modify command right away, on press.
    if (doc.CurrentSegmentNumber() >= 1 && HitTest(view, doc, PointOf(mouse), hit)) {
        Select(doc, hit);
        doc.SendCommand(ID_LAYER_MODIFY);
    }
    return r;
}

CInput2dResult RightButtonUp2d(CInput2dState& input, const CView2dState& view, IView2dDocument& doc,
                               const CMouse2d& mouse)
{
    CInput2dResult r;
    if (doc.SegmentsInUse() < 1) return r;
    // When the zoom ends with the left button still down, lastPoint is reset so the next move does
    // not jump. The dragged rectangle is taken again because the zoom changed the layer's size on
    // screen. The mouse stays captured.
    if (mouse.left) {
        // The zoom ends; the left button goes on from here.
        r.cursor = ECursor2d::Pan;
        input.lastPoint = PointOf(mouse);
        const CLayerRef selected = SelectedLayer(doc);
        if (const CLayerRec* layer = LayerOf(doc.CurrentSegment(), selected))
            input.dragRect = ClientRectOfLayer(view, *layer);
    } else {
        r.releaseMouse = true;
    }
    // The flag is reset, so one suppressed menu affects only this release.
    r.showContextMenu = input.contextMenuAllowed;
    input.contextMenuAllowed = true;
    return r;
}

CInput2dResult MouseMove2d(CInput2dState& input, CView2dState& view, IView2dDocument& doc, bool captured,
                           const CMouse2d& mouse)
{
    CInput2dResult r;
    if (doc.SegmentsInUse() < 1) return r;
    const CClientPoint point = PointOf(mouse);
    if (!captured) {
        r.showLayerInfo = true;
        input.lastPoint = point;
        return r;
    }
    // While the left button is down, the gesture is chosen again on each move. With only the right
    // button down it stays as it was.
    if (mouse.left) {
        if (mouse.right)
            input.gesture = EGesture2d::Zoom;
        else if (!mouse.shift && doc.HasSelection())
            input.gesture = EGesture2d::LayerDrag;
        else
            input.gesture = EGesture2d::Pan;
    }
    switch (input.gesture) {
    case EGesture2d::Pan:
    case EGesture2d::Zoom:
        if (input.gesture == EGesture2d::Pan)
            Pan(input, view, point);
        else
            Zoom(input, view, point);
        // Pan and Zoom change tx, ty, sx or sy, so the projection is rebuilt and the caller is
        // told.
        SetProjection2d(view, view.clientWidth, view.clientHeight);
        r.setProjection = true;
        input.lastPoint = point;
        break;
    case EGesture2d::LayerDrag: DragLayer(input, view, doc, point, r); break;
    case EGesture2d::Idle: input.lastPoint = point; break;
    }
    return r;
}

namespace {

// The two factors are nearly reciprocal: 1.5 × 0.6666667 is about 1.00000005, so zooming in and
// then out returns almost exactly to the scale before.
void ScaleSwitchedAxes(CView2dState& view, float factor)
{
    if (view.zoomX) view.sx *= factor;
    if (view.zoomY) view.sy *= factor;
    SetProjection2d(view, view.clientWidth, view.clientHeight);
}

} // namespace

void ZoomIn2d(CView2dState& view) { ScaleSwitchedAxes(view, 1.5f); }

void ZoomOut2d(CView2dState& view) { ScaleSwitchedAxes(view, 0.6666667f); }
