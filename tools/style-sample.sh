#!/bin/sh
# Builds docs/style-sample.png: the game-screen frame, pop-ups and title composed from the real sprites
# at half size, the tutorial pages, the UI pieces and the palette.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick (montage, convert or magick). Writes nothing else.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
common="$root/assets/Images/Common_Texture"
title="$root/assets/Images/Title_Texture"
out="$root/docs/style-sample.png"

if command -v magick >/dev/null 2>&1; then
  im="magick"
  montage="magick montage"
else
  im="convert"
  montage="montage"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cp "$common"/*.svg "$title"/*.svg "$work"/
# Show a real item in the bag and the pop-up when the item pictures are there, else the cat.
items="$root/assets/Images/Item_Texture"
icon=Cat_Idle.svg
big=Cat_Idle.svg
name="ねこ"
if [ -f "$items/Item_1.svg" ] && [ -f "$items/ItemGet_1.svg" ]; then
  cp "$items/Item_1.svg" "$items/ItemGet_1.svg" "$work"/
  icon=Item_1.svg
  big=ItemGet_1.svg
  name="鍵"
fi
cd "$work"

font='font-family="Motoya L Maru, MotoyaLMaru, sans-serif"'

# The parts every game-screen panel shares: banner strips, header, bag. $1 = room name, $2 = selected slot (0..5).
frame() {
  cat <<EOF
  <rect width="1080" height="1920" fill="#000000"/>
  <image href="UI_TopBar.svg" x="0" y="0" width="1080" height="150"/>
  <image href="UI_Header.svg" x="0" y="150" width="1080" height="130"/>
  <text x="540" y="236" text-anchor="middle" $font font-size="56" fill="#FFFFFF">$1</text>
  <image href="UI_HintButton.svg" x="890" y="160" width="170" height="110"/>
  <image href="UI_BagPanel.svg" x="0" y="1380" width="1080" height="390"/>
EOF
  for i in 0 1 2 3 4 5; do
    echo "  <image href=\"UI_BagSlot.svg\" x=\"$((20 + i * 176))\" y=\"1420\" width=\"160\" height=\"160\"/>"
  done
  echo "  <image href=\"$icon\" x=\"$((25 + $2 * 176))\" y=\"1425\" width=\"150\" height=\"150\"/>"
  echo "  <image href=\"UI_ItemSelect.svg\" x=\"$((12 + $2 * 176))\" y=\"1412\" width=\"176\" height=\"176\"/>"
  cat <<EOF
  <rect x="0" y="1770" width="1080" height="150" fill="#0E1428"/>
  <rect x="40" y="1800" width="1000" height="90" rx="12" fill="none" stroke="#24304F" stroke-width="4" stroke-dasharray="14 10"/>
  <text x="540" y="1858" text-anchor="middle" $font font-size="36" fill="#3A4A6B">banner</text>
EOF
}

# A stand-in for a room picture (rooms are drawn elsewhere), 1080 x 1080 at y 280.
room() {
  cat <<EOF
  <rect x="0" y="280" width="1080" height="1080" fill="#3A4A6B"/>
  <rect x="0" y="960" width="1080" height="110" fill="#2F8F8A"/>
  <rect x="0" y="960" width="1080" height="14" fill="#4FB7A8"/>
  <rect x="0" y="1070" width="1080" height="290" fill="#24304F"/>
  <rect x="0" y="1064" width="1080" height="6" fill="#1B2340"/>
  <image href="Cat_Idle.svg" x="390" y="830" width="300" height="300"/>
EOF
}

screen() { # $1 = file, body on stdin
  { echo '<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 1080 1920">'
    cat
    echo '</svg>'; } > "$1"
}

{ frame "受付" 1; room
  cat <<EOF
  <image href="UI_ArrowLeft.svg" x="16" y="760" width="120" height="120"/>
  <image href="UI_ArrowRight.svg" x="944" y="760" width="120" height="120"/>
  <image href="UI_ArrowDown.svg" x="480" y="1226" width="120" height="120"/>
EOF
} | screen a.svg

{ frame "受付" 2; room
  cat <<EOF
  <rect x="0" y="280" width="1080" height="1080" fill="#161D33"/>
  <rect x="190" y="380" width="700" height="560" rx="24" fill="#8B5E3C" stroke="#1B2340" stroke-width="6"/>
  <rect x="240" y="430" width="600" height="220" rx="16" fill="#B07F52" stroke="#1B2340" stroke-width="6"/>
  <rect x="240" y="680" width="600" height="220" rx="16" fill="#B07F52" stroke="#1B2340" stroke-width="6"/>
  <rect x="480" y="520" width="120" height="40" rx="20" fill="#FFD66B" stroke="#1B2340" stroke-width="6"/>
  <image href="ButtonBatsu.svg" x="930" y="300" width="120" height="120"/>
  <image href="UI_ArrowDown.svg" x="480" y="990" width="120" height="120"/>
  <image href="UI_TextBoxIcon.svg" x="30" y="1110" width="1020" height="230"/>
  <image href="$icon" x="70" y="1150" width="150" height="150"/>
  <text x="255" y="1200" $font font-size="42" fill="#FFFFFF">引き出しには鍵がかかっている。</text>
EOF
} | screen b.svg

{ frame "受付" 2; room
  cat <<EOF
  <image href="UI_Dim.svg" x="0" y="0" width="1080" height="1920" preserveAspectRatio="none"/>
  <image href="UI_PopupFrame.svg" x="110" y="450" width="860" height="980"/>
  <text x="540" y="559" text-anchor="middle" $font font-size="58" fill="#FFFFFF">$name</text>
  <image href="$big" x="280" y="640" width="520" height="520"/>
  <text x="540" y="1250" text-anchor="middle" $font font-size="42" fill="#1B2340">古びた小さな鍵。</text>
EOF
} | screen c.svg

{ frame "廊下" 0; room
  cat <<EOF
  <image href="UI_Dim.svg" x="0" y="0" width="1080" height="1920" preserveAspectRatio="none"/>
  <image href="UI_PopupSmall.svg" x="110" y="760" width="860" height="420"/>
  <text x="540" y="980" text-anchor="middle" $font font-size="50" fill="#1B2340">バッグがいっぱいです</text>
  <image href="UI_ButtonWide.svg" x="300" y="1220" width="480" height="130"/>
  <text x="540" y="1300" text-anchor="middle" $font font-size="50" fill="#FFFFFF">OK</text>
EOF
} | screen d.svg

screen e.svg <<EOF
  <image href="Title_Bg.svg" x="0" y="0" width="1080" height="1920"/>
  <image href="Title_Logo.svg" x="90" y="200" width="900" height="360"/>
  <image href="UI_ButtonWide.svg" x="300" y="1450" width="480" height="130"/>
  <image href="UI_ButtonWide.svg" x="300" y="1620" width="480" height="130"/>
  <text x="540" y="1530" text-anchor="middle" $font font-size="54" fill="#FFFFFF">はじめから</text>
  <text x="540" y="1700" text-anchor="middle" $font font-size="54" fill="#FFFFFF">つづきから</text>
EOF

# Pieces at full size, and the palette.
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="2780" height="540" viewBox="0 0 2780 540">'
  echo '  <rect width="2780" height="540" fill="#52648A"/>'
  echo '  <rect x="0" y="0" width="1250" height="540" fill="#161D33"/>'
  x=30
  for s in UI_ArrowLeft UI_ArrowRight UI_ArrowDown ButtonBatsu; do
    echo "  <image href=\"$s.svg\" x=\"$x\" y=\"30\" width=\"120\" height=\"120\"/>"
    x=$((x + 140))
  done
  cat <<EOF
  <image href="UI_HintButton.svg" x="600" y="65" width="170" height="110"/>
  <image href="UI_BagSlot.svg" x="30" y="260" width="160" height="160"/>
  <image href="UI_BagSlot.svg" x="220" y="260" width="160" height="160"/>
  <image href="UI_ItemSelect.svg" x="212" y="252" width="176" height="176"/>
  <image href="UI_ButtonWide.svg" x="420" y="280" width="480" height="130"/>
  <image href="Cat_Idle.svg" x="930" y="150" width="300" height="300"/>
EOF
  x=1290
  y=40
  for c in 1B2340:outline 0E1428:panel 161D33:deepest 24304F:navy 3A4A6B:slate 52648A:light-slate \
           2F8F8A:teal 4FB7A8:light-teal A8E0D6:pale-teal 6E9E4F:green 8DBF6A:light-green \
           F2A541:warm FFD66B:yellow FFE9A8:light \
           C73E3E:red E85D5D:red-light FF8A8A:pink-red 3C7DD9:blue 7FB2F0:light-blue 3FA34D:button-green 7ED38A:button-light \
           6C7A8F:metal 9AA7B8:metal-light D5DDE8:shine 6B4428:wood-dark 8B5E3C:wood B07F52:wood-light \
           F3EBD3:paper E2D6B5:paper-shade FFFFFF:cat DCE3F0:cat-shade FFCE3A:cat-eyes F6A5B5:cat-pink \
           E8F4FF:ghost BFD4EA:ghost-shade F6C1CF:ghost-cheek; do
    hex=${c%%:*}
    name=${c#*:}
    echo "  <rect x=\"$x\" y=\"$y\" width=\"60\" height=\"60\" rx=\"12\" fill=\"#$hex\" stroke=\"#1B2340\" stroke-width=\"4\"/>"
    echo "  <text x=\"$((x + 72))\" y=\"$((y + 28))\" $font font-size=\"22\" fill=\"#FFFFFF\">#$hex</text>"
    echo "  <text x=\"$((x + 72))\" y=\"$((y + 54))\" $font font-size=\"18\" fill=\"#D5DDE8\">$name</text>"
    y=$((y + 80))
    if [ $y -gt 460 ]; then y=40; x=$((x + 205)); fi
  done
  echo '</svg>'
} > parts.svg

for f in a b c d e parts Tutorial_1 Tutorial_2 Tutorial_3 Tutorial_4 Tutorial_5; do
  rsvg-convert "$f.svg" -o "$f.png"
done

$montage a.png b.png c.png d.png e.png -tile 5x1 -geometry +10+10 -background '#0B0F1E' screens.png
$montage Tutorial_1.png Tutorial_2.png Tutorial_3.png Tutorial_4.png Tutorial_5.png \
  -resize 50% -tile 5x1 -geometry +20+20 -background '#0B0F1E' tutorials.png
mkdir -p "$root/docs"
$im screens.png tutorials.png parts.png -background '#0B0F1E' -gravity center -append +repage \
  -depth 8 -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$out"
echo "wrote $out"
