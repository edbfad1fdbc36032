#pragma once
// Small capabilities documents of both versions: two formats, an unnamed outer layer, a layer offered
// only in EPSG:3857, codes that are nearly but not quite offered, a name given twice and a label
// shared by two names. The seed writer's WMS documents are these.

inline constexpr char kWms130Capabilities[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<WMS_Capabilities version="1.3.0" xmlns="http://www.opengis.net/wms">
  <Service><Name>WMS</Name><Title>Test server</Title></Service>
  <Capability>
    <Request>
      <GetCapabilities><Format>text/xml</Format></GetCapabilities>
      <GetMap><Format>image/png</Format><Format>image/jpeg</Format></GetMap>
    </Request>
    <Layer>
      <Title>All layers</Title>
      <CRS>EPSG:4326</CRS>
      <Layer>
        <Name>roads</Name><Title>Roads</Title>
        <CRS>EPSG:4326</CRS><CRS>epsg:4326</CRS><CRS>EPSG:4326 </CRS><CRS>CRS:84</CRS>
      </Layer>
      <Layer>
        <Name>mercator</Name><Title>Mercator only</Title>
        <CRS>EPSG:3857</CRS>
        <Layer><Name>inner</Name><CRS>CRS:84</CRS></Layer>
      </Layer>
      <Layer><Name>roads</Name><Title>Streets</Title><CRS>EPSG:4326</CRS></Layer>
      <Layer><Name>aerial</Name><Title>Shared</Title><CRS>EPSG:4326</CRS></Layer>
      <Layer><Name>photo</Name><Title>Shared</Title><CRS>CRS:84</CRS></Layer>
    </Layer>
  </Capability>
</WMS_Capabilities>
)";

inline constexpr char kWms111Capabilities[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<WMT_MS_Capabilities version="1.1.1">
  <Service><Name>OGC:WMS</Name><Title>Old server</Title></Service>
  <Capability>
    <Request>
      <GetMap><Format>image/gif</Format><Format>image/png; mode=8bit</Format></GetMap>
    </Request>
    <Layer>
      <Title>Root</Title>
      <SRS>EPSG:4326</SRS>
      <Layer>
        <Name>parcels</Name><Title></Title>
        <SRS>EPSG:4326</SRS><CRS>CRS:84</CRS><SRS>EPSG:900913</SRS>
      </Layer>
      <Layer>
        <Name>rivers</Name><Title>Rivers</Title>
        <SRS>CRS:84</SRS>
      </Layer>
    </Layer>
  </Capability>
</WMT_MS_Capabilities>
)";
