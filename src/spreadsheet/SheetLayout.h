#pragma once
// The frame of an exported worksheet: the headings and labels the export writes around the cells
// of a device, which the import checks before it reads those cells by their places. Each column
// block has these headings at the offsets of its eight columns (the eighth is the empty separator).

class CSheetLayout {
public:
    static constexpr int kColumnHeadingRow = 3;
    static constexpr int kColumnValueRow = 4;
    static constexpr int kLayerHeadingRow = 6;
    static constexpr int kFirstLayerRow = 7;

    // Column A of rows 1 and 2, beside the device's type and remark.
    static constexpr const char* kHeaderLabels[2] = {"Dev_type:", "Remark"};
    // Row 3 of each column block.
    static constexpr const char* kColumnHeadings[3] = {"Column_num", "Width", "Mesh;num,ratio, (shft_ctr)"};
    // Row 6 of each column block.
    static constexpr const char* kLayerHeadings[7] = {
        "Layer_num; ([layer_link])",
        "Thickness, (lower_width, higher_width)",
        "Bulk_macro",
        "Active_macro,var1,var2... ;  (embedded_structure) ; (grating_compos, [gr_comp link])",
        "doping",
        "Mesh;num,ratio,(shft_ctr)",
        "Remark",
    };
    // The heading row of an included structure's block, after its name at offset 0 (the mesh
    // heading is the column block's, with its blank).
    static constexpr const char* kIncludedHeadings[7] = {
        nullptr,
        "Thickness, (lower_width, higher_width)",
        "Bulk_macro",
        "Active_macro,var1,var2... ;  (embedded_structure) ; (grating_compos, [gr_comp link])",
        "doping",
        "Mesh;num,ratio, (shft_ctr)",
        "Remark",
    };
    static constexpr const char* kContactHeadings[4] = {"Contact_num", "from-to", "type, ([work_function])", "edge"};
    // A grating block: the tag's row after the tag, then the labels of the five rows below it.
    static constexpr const char* kGratingHeadings[4] = {nullptr, "d_layer", "macro_name", "active_macro"};
    static constexpr const char* kGratingLabels[5] = {"grating_order", "hi_layer", "lo_layer", "raise_layer",
                                                      "fall_layer"};
    // The 3d-Geometry block in column A, a label to each row.
    static constexpr const char* kGeometryTitle = "3d-Geometry";
    static constexpr const char* kGeometryLabels[3] = {"Z-segment_num", "Z-segment_from", "Z-segment_to"};
    static constexpr const char* kTaperLabel = "taper_line;taper_points";
};
