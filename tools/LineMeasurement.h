// The results of a line measurement (CDornoDoc::MeasureCylinderVolume and
// MeasureBlockVolume): lengths in metres, volumes in cubic metres.
#pragma once

struct LineMeasurement {
    float totalVolume = 0;
    float boneVolume = 0;
    float thicknessMean = 0; // bone voxels per line x the edge along the lines
    float thicknessSd = 0;
    float regionalMean = 0; // thickness averaged over each line's square region
    float regionalSd = 0;
    float extent = 0;        // L: from the first to the last slice holding bone
    float interfaceMean = 0; // bone/marrow changes per line (a pure number)
    float interfaceSd = 0;
    float meanInterceptLength = 0; // steps over interfaces x the edge; 0 without any

    float VolumeFraction() const { return totalVolume > 0 ? boneVolume / totalVolume : 0.0f; }
};
