#pragma once
// The folder tree of one model-based series beside its root file (the saved structure file of the
// document): for every value a value folder below "projects/<series name>/" of the root folder,
// holding copies of the root folder's plain files and the changed structure files the series saves
// into it, and afterwards the empty marker file in the root folder.

#include <functional>
#include <string>
#include <vector>

class CSeriesProject {
public:
    CSeriesProject() = default;
    explicit CSeriesProject(std::string rootPath) : m_strRootPath(std::move(rootPath)) {}
    CSeriesProject(const CSeriesProject&) = default;
    CSeriesProject& operator=(const CSeriesProject&) = default;
    virtual ~CSeriesProject() = default;

    // The root folder with its trailing separator, and the root file's name up to its first ".";
    // "Please set Root file!" and "" while there is no root file.
    std::string GetRootDir() const;
    std::string GetRootTitle() const;
    // Value folder i of the last run (with a trailing separator); "" outside the list.
    std::string GetFolderName(int i) const;
    int GetFolderCount() const { return static_cast<int>(m_Folders.size()); }
    const std::vector<double>& GetValues() const { return m_Values; }
    // The folder the last run wrote its value folders into; "" before a run.
    const std::string& GetSeriesFolder() const { return m_strSeriesFolder; }
    // The name the last run took (another one when the user chose so).
    const std::string& GetSeriesName() const { return m_strSeriesName; }

    // The values from initial to final by step, with their messages: "Step is too small!" for a
    // step below 1e-9 or the values' resolution, "Loop is less than zero!" when final lies below
    // initial, a refusal of more than the largest list and a question above a thousand values
    // (false when the user cancels; the list is then empty).
    static bool BuildValues(double initial, double final, double step, std::vector<double>& values);
    // The name of a value's folder: an integer value as "%d" with its sign ("3", "-3"), any other
    // in the shortest "%g" form that gives it back ("0.1", "3.5").
    static std::string FormatSeriesFolderName(double value);

    // Writes the files of value folder i into folder (ending in a separator); false with the file
    // that could not be written and the reason.
    using PointWriter = std::function<bool(int i, const std::string& folder, std::string& file, std::string& reason)>;

    // Builds the tree, all or nothing: the value folders, with the copies of the root files and
    // what writePoint (when given) writes into each, are made below a temporary folder beside the
    // series folder and take its place only once every one is complete; only then is an earlier
    // series of the name removed and the marker written. False, having kept nothing, when there is
    // no root file ("Please save your device first!"), the name is refused, the values are refused
    // (the marker is still written then), the user cancels, or a file cannot be written (the
    // message names the value folder, the file and the reason).
    bool Run(const std::string& seriesName, double initial, double final, double step,
             const PointWriter& writePoint = nullptr);

    // Copies every plain file of the root folder but the marker into target, keeping a file that
    // exists there already; false at the first copy that fails, with its name and the reason.
    bool CopyRootFiles(const std::string& target, std::string& file, std::string& reason) const;
    // Creates the empty marker file in the root folder, or empties it.
    void CreateInfoFile() const;
    // A series of the root folder starts: what runs killed part-way left in its "projects/" is
    // settled (an earlier series that can't be put back is said when a run would write there).
    // Nothing happens without a root file.
    void SettleLeftovers() const;

private:
    // Writes the value folders below a temporary folder beside projects + name and puts it in
    // place; false after the message when a file could not be written. names: the value folders'.
    bool WriteTree(const std::string& projects, const std::string& name, const PointWriter& writePoint,
                   std::vector<std::string>& names) const;

    std::string m_strRootPath;
    std::string m_strSeriesFolder;
    std::string m_strSeriesName;
    std::vector<double> m_Values;
    std::vector<std::string> m_Folders;
};
