// The "Ввод" menu's printing and export commands: print the chart page, preview it, and save
// the wheel as a picture (PNG, SVG) or the page as a PDF document.
#pragma once

class TForm1;

void PrintChart(TForm1& Form);
void PreviewChart(TForm1& Form);
void SaveChartPicture(TForm1& Form);
