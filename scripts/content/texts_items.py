"""The antiques' names, by the item table's Name ("item.<Name>")."""

from content.texts_common import t

TEXTS = {
    "item.TeaBowl": t("Tea Bowl", "Cuenco de té", "Teeschale"),
    "item.CeladonVase": t("Celadon Vase", "Jarrón celadón", "Seladon-Vase"),
    "item.WillowPlate": t("Willow Plate", "Plato del sauce", "Weidenmuster-Teller"),
    "item.GingerJar": t("Ginger Jar", "Tarro de jengibre", "Ingwertopf"),
    "item.DragonEwer": t("Dragon Ewer", "Jarra del dragón", "Drachenkanne"),
    "item.BronzeBell": t("Bronze Bell", "Campana de bronce", "Bronzeglocke"),
    "item.TripodCauldron": t("Tripod Cauldron", "Caldero trípode", "Dreifußkessel"),
    "item.BronzeMirror": t("Bronze Mirror", "Espejo de bronce", "Bronzespiegel"),
    "item.WineVessel": t("Wine Vessel", "Vasija de vino", "Weingefäß"),
    "item.BronzeHorse": t("Bronze Horse", "Caballo de bronce", "Bronzepferd"),
    "item.JadeDisc": t("Jade Disc", "Disco de jade", "Jadescheibe"),
    "item.JadeCicada": t("Jade Cicada", "Cigarra de jade", "Jadezikade"),
    "item.StoneLion": t("Stone Lion", "León de piedra", "Steinlöwe"),
    "item.InkStone": t("Ink Stone", "Piedra de tinta", "Tuschestein"),
    "item.JadeSeal": t("Jade Seal", "Sello de jade", "Jadesiegel"),
    "item.PocketWatch": t("Pocket Watch", "Reloj de bolsillo", "Taschenuhr"),
    "item.BrassCompass": t("Brass Compass", "Brújula de latón", "Messingkompass"),
    "item.Astrolabe": t("Astrolabe", "Astrolabio", "Astrolabium"),
    "item.MantelClock": t("Mantel Clock", "Reloj de chimenea", "Kaminuhr"),
    "item.CelestialGlobe": t("Celestial Globe", "Globo celeste", "Himmelsglobus"),
    "item.SilverGoblet": t("Silver Goblet", "Copa de plata", "Silberpokal"),
    "item.JewelledDagger": t("Jewelled Dagger", "Daga enjoyada", "Juwelendolch"),
    "item.GoldenMask": t("Golden Mask", "Máscara de oro", "Goldmaske"),
    "item.RubySceptre": t("Ruby Sceptre", "Cetro de rubíes", "Rubinzepter"),
    "item.RoyalCrown": t("Royal Crown", "Corona real", "Königskrone"),
}
