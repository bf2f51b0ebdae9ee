#pragma once

// A window drawing over the recording device that also keeps the world values of the lines,
// polygons and arrows it is asked to draw (calls made inside another call are not kept twice).

#include "ClientDCDrawing.h"
#include "RecordingDevice.h"

#include <string>
#include <vector>

struct WorldCall {
    std::string name;
    std::vector<float> values;
    int flags = 0;
};

class WorldRecorder : public CClientDCDrawing {
public:
    explicit WorldRecorder(RecordingDevice* device) : CClientDCDrawing(device, false) {}
    void MoveTo(float x, float y) override { keep("MoveTo", {x, y}); CClientDCDrawing::MoveTo(x, y); }
    void LineTo(float x, float y) override { keep("LineTo", {x, y}); CClientDCDrawing::LineTo(x, y); }
    void Polygon(const CKsPoint* p, int n) override
    {
        std::vector<float> v;
        for (int i = 0; i < n; ++i)
            v.insert(v.end(), {p[i].x, p[i].y});
        keep("Polygon", v);
        Nested guard(*this);
        CClientDCDrawing::Polygon(p, n);
    }
    void DrawArrowLine(float x1, float y1, float x2, float y2, int flags) override
    {
        keep("Arrow", {x1, y1, x2, y2}, flags);
        Nested guard(*this);
        CClientDCDrawing::DrawArrowLine(x1, y1, x2, y2, flags);
    }
    // The strokes MoveTo-LineTo as (x1, y1, x2, y2).
    std::vector<std::vector<float>> Strokes() const
    {
        std::vector<std::vector<float>> out;
        float x = 0, y = 0;
        for (const WorldCall& c : calls) {
            if (c.name == "MoveTo")
                x = c.values[0], y = c.values[1];
            else if (c.name == "LineTo") {
                out.push_back({x, y, c.values[0], c.values[1]});
                x = c.values[0], y = c.values[1];
            }
        }
        return out;
    }
    std::vector<WorldCall> Of(const std::string& name) const
    {
        std::vector<WorldCall> out;
        for (const WorldCall& c : calls)
            if (c.name == name)
                out.push_back(c);
        return out;
    }
    std::vector<WorldCall> calls;

private:
    struct Nested {
        explicit Nested(WorldRecorder& r) : r(r) { ++r.depth; }
        ~Nested() { --r.depth; }
        WorldRecorder& r;
    };
    void keep(const char* name, std::vector<float> values, int flags = 0)
    {
        if (depth == 0)
            calls.push_back({name, std::move(values), flags});
    }
    int depth = 0;
};
